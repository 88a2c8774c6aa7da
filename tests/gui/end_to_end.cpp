// The desktop host end to end on a virtual display: opens the module on a small demo
// database, clicks Payslip, chooses the cycle and the giro date, clicks Preview, waits
// for the payslips in the preview window and saves screenshots of every window.
// Fails when a step does not happen, an error box shows, or the preview is blank.
// Usage: payslip_gui_end_to_end SCREENSHOT_DIR
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "demo/demo_database.h"
#include "desktop_host.h"
#include "form_window.h"
#include "message_box_answerer.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "preview_window.h"

namespace {

using payslip::gui::FormWindow;
using payslip::gui::PreviewWindow;

std::string shots;

void Fail(const std::string& why) {
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

void Shoot(QWidget* window, const std::string& name) {
  const std::string path = shots + "/" + name + ".png";
  if (!window->grab().save(QString::fromStdString(path))) Fail("cannot save " + path);
  std::printf("screenshot %s\n", path.c_str());
}

FormWindow* Shown(const char* formName) {
  for (FormWindow* window : payslip::gui::OpenWindows()) {
    if (window->GetForm().Name() == formName && window->isVisible()) return window;
  }
  return nullptr;
}

PreviewWindow* Preview() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* preview = dynamic_cast<PreviewWindow*>(widget);
    if (preview != nullptr && preview->isVisible() && !preview->Closed()) return preview;
  }
  return nullptr;
}

QMenu* Menu() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(widget);
    if (menu != nullptr && menu->isVisible()) return menu;
  }
  return nullptr;
}

// Clicks after the robot's tick: a click that opens a modal window returns only
// when that window closes.
void ClickLater(QAbstractButton* button) {
  QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// Clicks the menu's item called `name` after the robot's tick.
void ChooseLater(QMenu* menu, const char* name) {
  QAction* item = menu->findChild<QAction*>(name);
  if (item == nullptr) Fail(std::string("no menu item ") + name);
  QTimer::singleShot(0, menu, [menu, item] {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  });
}

template <class W>
W* Child(QWidget* window, const char* name) {
  W* widget = window->findChild<W*>(name);
  if (widget == nullptr) Fail(std::string("no widget ") + name);
  return widget;
}

// Ink on the page: dark pixels of the middle of the preview's page.
int Ink(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      if (qGray(image.pixel(x, y)) < 100) ++ink;
    }
  }
  return ink;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: payslip_gui_end_to_end SCREENSHOT_DIR\n");
    return 2;
  }
  shots = argv[1];
  const auto folder =
      std::filesystem::temp_directory_path() / ("payslip-gui-e2e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  payslip::demo::DemoOptions demo;
  demo.path = (folder / "demo.add").string();
  // PAYSLIP_E2E_EMPLOYEES makes a bigger company, to watch the preview keep up.
  const char* employees = std::getenv("PAYSLIP_E2E_EMPLOYEES");
  // Enough employees that the line build is still running when Esc arrives.
  demo.employees = employees != nullptr ? std::atoi(employees) : 600;
  payslip::demo::CreateDemoDatabase(demo);
  {
    // One employee's nett wage off by a dollar: the checksum lists it first.
    payslip::db::Connection connection;
    connection.connectPath = demo.path;
    connection.Open();
    payslip::db::Query change(connection);
    change.sql.Add("UPDATE P_HTRX SET NETT_WAGE = NETT_WAGE + 1");
    change.sql.Add("WHERE EMPCODE = 'E00003' AND PERIOD = '202406' AND CYCLE = 'E'");
    if (change.ExecSQL() != 1) Fail("no end-month header of E00003");
  }

  QApplication application(argc, argv);
  payslip::gui::SetUpApplication(application);
  // Information boxes are acknowledged; "Terminate processing ?" is answered Yes.
  payslip::gui::testing::MessageBoxAnswerer boxes(QMessageBox::Yes);

  int step = 0;
  int previewInk = 0;
  int stoppedPages = -1, fullPages = 0;
  bool escapeSent = false;
  bool listingShown = false;
  std::optional<std::chrono::steady_clock::time_point> previewOpened, firstPage;
  QTimer robot;
  QObject::connect(&robot, &QTimer::timeout, [&] {
    for (const std::string& box : boxes.Boxes()) {
      if (box.rfind("Error:", 0) == 0) Fail("error box: " + box);
    }
    if (step == 0) {
      FormWindow* main = Shown("TFormMain");
      if (main == nullptr) return;
      QTest::qWait(200);
      Shoot(main, "main-window");
      ++step;
      ClickLater(Child<QAbstractButton>(main, "QueryGntor"));
    } else if (step == 1) {
      // The query menu, then its Query Selection lookup, cancelled.
      QMenu* menu = Menu();
      if (menu == nullptr) return;
      Shoot(menu, "query-menu");
      ++step;
      ChooseLater(menu, "Query");
    } else if (step == 2) {
      FormWindow* lookup = Shown("TwwLookupDialog");
      if (lookup == nullptr) return;
      QTest::qWait(200);
      Shoot(lookup, "query-selection");
      ++step;
      ClickLater(Child<QAbstractButton>(lookup, "CancelBtn"));
    } else if (step == 3) {
      FormWindow* main = Shown("TFormMain");
      if (main == nullptr || Shown("TwwLookupDialog") != nullptr) return;
      ++step;
      ClickLater(Child<QAbstractButton>(main, "QueryGntor"));
    } else if (step == 4) {
      // The query menu again, then the query editor, closed.
      QMenu* menu = Menu();
      if (menu == nullptr) return;
      ++step;
      ChooseLater(menu, "QueryExpert1");
    } else if (step == 5) {
      FormWindow* editor = Shown("TFormQuery");
      if (editor == nullptr) return;
      QTest::qWait(200);
      Shoot(editor, "query-editor");
      // The editor picks a stored query from its Query Name list when it has one.
      if (auto* name = editor->findChild<QComboBox*>("wwDBLookupComboDlg1")) {
        name->showPopup();
        if (name->model()->rowCount() > 0) {
          name->view()->setCurrentIndex(name->model()->index(0, 0));
          QTest::keyClick(name->view(), Qt::Key_Return);
          QTest::qWait(200);
          Shoot(editor, "query-editor-loaded");
        } else {
          name->hidePopup();
        }
      }
      ++step;
      QTimer::singleShot(0, editor, [editor] { editor->close(); });
    } else if (step == 6) {
      FormWindow* main = Shown("TFormMain");
      if (main == nullptr || Shown("TFormQuery") != nullptr) return;
      ++step;
      ClickLater(Child<QAbstractButton>(main, "Updateitem"));
    } else if (step == 7) {
      FormWindow* dialog = Shown("TRptParamPaySlip");
      if (dialog == nullptr) return;
      QTest::mouseClick(Child<QAbstractButton>(dialog, "RadioGroup1_4"), Qt::LeftButton);
      Child<QDateEdit>(dialog, "wwDBDateTimePicker1")->setDate(QDate(2024, 6, 28));
      if (dialog->GetForm().ControlByName("RadioGroup1").ValueText() != "4") {
        Fail("the cycle did not change");
      }
      auto* from = Child<QComboBox>(dialog, "wwDBLookupComboDlg1");
      from->showPopup();
      QTest::qWait(200);
      Shoot(from->view()->window(), "employee-lookup");
      from->hidePopup();
      auto* pages = Child<QTabWidget>(dialog, "PageControl1");
      for (int page : {1, 2, 3, 0}) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                          pages->tabBar()->tabRect(page).center());
        QTest::qWait(100);
        Shoot(dialog, "payslip-dialog-" + std::to_string(page + 1));
      }
      ++step;
      ClickLater(Child<QAbstractButton>(dialog, "s"));
    } else if (step == 8) {
      if (FormWindow* progress = Shown("TFormMsg")) {
        Shoot(progress, "progress-window");
        // The first Preview is stopped with Esc while the lines are built.
        const std::string message = progress->GetForm().ControlByName("Label1").caption;
        if (stoppedPages < 0 && !escapeSent && message.rfind("Process Trx Record", 0) == 0) {
          escapeSent = true;
          QWidget* receiver =
              progress->focusWidget() != nullptr ? progress->focusWidget() : progress;
          QCoreApplication::postEvent(
              receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
      }
      PreviewWindow* preview = Preview();
      if (preview == nullptr) return;
      const auto now = std::chrono::steady_clock::now();
      if (!previewOpened) previewOpened = now;
      if (preview->PageCount() == 0) return;
      if (!firstPage) {
        firstPage = now;
        std::printf("first page shown %lld ms after the preview opened\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               *firstPage - *previewOpened)
                                               .count()));
      }
      if (preview->ReportName() == "ppReportLog") {
        if (!preview->Finished()) return;
        QTest::qWait(200);
        Shoot(preview, "error-listing");
        listingShown = true;
        preview->close();
        return;
      }
      if (!preview->Finished()) return;
      if (stoppedPages < 0) {
        // The stopped build's payslips: those of the employees done before Esc.
        stoppedPages = preview->PageCount();
        std::printf("stopped build: %d pages\n", stoppedPages);
        preview->close();
        step = 20;
        return;
      }
      QTest::qWait(300);
      const QImage shot = preview->grab().toImage();
      previewInk = Ink(shot);
      Shoot(preview, "preview-window");
      fullPages = preview->PageCount();
      std::printf("preview: %d pages, %d dark pixels\n", fullPages, previewInk);
      ++step;
      preview->close();
    } else if (step == 9) {
      FormWindow* dialog = Shown("TRptParamPaySlip");
      if (dialog == nullptr || Preview() != nullptr) return;
      ++step;
      ClickLater(Child<QAbstractButton>(dialog, "BitBtn1"));
    } else if (step == 20) {
      // The dialog again after the stopped run: Preview once more, to the end.
      FormWindow* dialog = Shown("TRptParamPaySlip");
      if (dialog == nullptr || Preview() != nullptr) return;
      step = 8;
      ClickLater(Child<QAbstractButton>(dialog, "s"));
    } else if (step == 10) {
      FormWindow* main = Shown("TFormMain");
      if (main == nullptr || Shown("TRptParamPaySlip") != nullptr) return;
      ++step;
      QTimer::singleShot(0, main, [main] { main->close(); });
    }
  });
  robot.start(50);
  QTimer::singleShot(240'000, [&] { Fail("timed out at step " + std::to_string(step)); });

  const int status =
      payslip::gui::RunDesktopHost({"--db", demo.path, "--user", "ADMIN", "--period", "202406"});
  std::filesystem::remove_all(folder);
  for (const std::string& box : boxes.Boxes()) std::printf("box: %s\n", box.c_str());
  if (status != 0) Fail("payslip-gui ended with status " + std::to_string(status));
  if (step != 11) Fail("stopped at step " + std::to_string(step));
  if (std::find(boxes.Boxes().begin(), boxes.Boxes().end(), "Warning: Terminate processing ?") ==
      boxes.Boxes().end()) {
    Fail("Esc in the progress window did not ask to stop");
  }
  if (stoppedPages <= 0 || stoppedPages >= fullPages) {
    Fail("Esc did not stop the build (" + std::to_string(stoppedPages) + " of " +
         std::to_string(fullPages) + " pages)");
  }
  if (!listingShown) Fail("the error checking listing did not show");
  if (previewInk < 2000) Fail("the preview shows no page (" + std::to_string(previewInk) + ")");
  std::puts("end-to-end run passed");
  return 0;
}
