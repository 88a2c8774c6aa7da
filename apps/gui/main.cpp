// payslip-gui: the desktop host of the payslip module.
#include <QApplication>
#include <string>
#include <vector>

#include "desktop_host.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  payslip::gui::SetUpApplication(application);
  std::vector<std::string> args;
  for (const QString& word : QApplication::arguments().mid(1)) args.push_back(word.toStdString());
  return payslip::gui::RunDesktopHost(args);
}
