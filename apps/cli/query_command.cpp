// payslip query ...: the query editor "Query Generator", one gesture per command.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "host/form_main.h"
#include "module_call.h"
#include "options.h"
#include "platform/db/field.h"
#include "platform/ui/ui_error.h"
#include "platform/ui/ui_services.h"
#include "preview_outputs.h"
#include "query/criterion_line.h"
#include "query/form_query.h"

namespace payslip::cli {
namespace {

// Drives the query editor window with one gesture per command, using its own controls and buttons
// as a person would. ReadGesture checks the words and options into a Gesture before anything
// opens. RunQuery then registers a driver for the TFormQuery form, and opens the form through the
// main window's QueryExpert1 menu item. When the editor appears, Act performs the gesture and sets
// done only when it finished without an error box, and the editor is closed. The exit status is 0
// only when both the runner and the gesture succeeded.
constexpr const char* kHelp =
    "usage: payslip query list                          --db PATH --user ID --period YYYYMM\n"
    "       payslip query show CODE                     ...\n"
    "       payslip query new CODE [--description T] [--line SPEC ...]\n"
    "       payslip query save CODE [--description T] [--line SPEC ...]\n"
    "       payslip query save-as CODE NEWCODE\n"
    "       payslip query delete CODE [--line N] [--yes|--no]\n"
    "       payslip query test CODE\n"
    "       payslip query preview CODE --out FILE.pdf [--text-dump FILE]\n"
    "\n"
    "Opens the query editor (\"Query Expert\") and does one thing in it as a person would.\n"
    "list prints CODE<TAB>DESCRIPTION per query in code order; show prints the query\n"
    "and then STATUS<TAB>NO<TAB>DESCRIPTION<TAB>OP<TAB>VALUE<TAB>STATUS2<TAB>REL per row.\n"
    "new creates a query; save changes one (its description, and with --line its rows:\n"
    "the lines given replace all rows); both run the query once, as the window's Save.\n"
    "save-as copies CODE to NEWCODE (its first 8 characters). delete deletes the query,\n"
    "or with --line N asks \"Are you sure to delete this Line ?\" for row N (answered by\n"
    "--yes/--no). test prints the condition it ran. preview writes the query listing.\n"
    "\n"
    "--line SPEC is STATUS|NO|OP|VALUE|STATUS2|REL: a bracket or nothing, the field\n"
    "number of the field catalogue, one of > >= < <= <> = Like, the value (dates as\n"
    "DD/MM/YYYY, or YEAR=2010, MONTH=03, DAY=15), a bracket or nothing, and AND, OR or\n"
    "nothing. The first three fields split from the left and the last two from the\n"
    "right, so a value may hold '|'. Every line is checked, and the query run once,\n"
    "before anything is written.\n"
    "\n"
    "Exit status: 1 for the window's error boxes, 2 for a code or value the window\n"
    "does not offer.\n"
    "\n";

// One parsed command: the action word, its codes, and the option values that belong to that
// action.
struct Gesture {
  std::string action;
  std::vector<std::string> codes;
  std::optional<std::string> description;
  std::vector<query::Criterion> rows;
  // True when any --line was given. For save, this decides whether the rows are replaced or left
  // as they are.
  bool hasLines = false;
  // The 1-based row number to delete; only set for delete with --line.
  std::optional<int> line;
  // The PDF and text dump paths; only used by preview.
  PreviewOutputs outputs;
};

// Raises the usage error of a code the editor does not list.
void RequireOffered(query::TFormQuery& editor, const std::string& code) {
  // Reserved codes, codes over 8 characters and codes that FindKey cannot find in the query table
  // are all refused with a UiError.
  if (query::IsReservedQueryCode(code) || code.size() > 8 ||
      !editor.wwQueryTable1.FindKey({db::Value(code)})) {
    throw ui::UiError("the query editor does not list the query code '" + code + "'");
  }
}

// Picks `code` from the code box's list, as a person does.
void Pick(query::TFormQuery& editor, const std::string& code) {
  RequireOffered(editor, code);
  // The code is set inside RunEvent, so the combo's own change handling runs as it would for a
  // person.
  ui::RunEvent([&] { editor.SetControl("wwDBLookupComboDlg1", code); });
}

void PrintList(query::TFormQuery& editor) {
  db::DataSet& headers = editor.wwQueryTable1;
  // Walks the query table from First to Eof, so the output follows that table's order.
  for (headers.First(); !headers.Eof(); headers.Next()) {
    std::printf("%s\t%s\n", headers.FieldByName("CODE").AsText().c_str(),
                headers.FieldByName("DESCRIPTION").AsText().c_str());
  }
}

void PrintQuery(query::TFormQuery& editor, const std::string& code) {
  std::printf("%s\t%s\n", code.c_str(), editor.Edit1.Text().c_str());
  db::DataSet& rows = editor.wwQueryTable2;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const auto text = [&](const char* field) { return rows.FieldByName(field).AsText(); };
    // A row with field number 0 prints an empty NO column rather than "0".
    const std::int64_t fieldNo = rows.FieldByName("FIELDNO").AsInteger();
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", text("STATUS").c_str(),
                fieldNo == 0 ? "" : std::to_string(fieldNo).c_str(), text("DESCRIPTION").c_str(),
                query::ShownOperator(text("OP")).c_str(), text("VALUE").c_str(),
                text("STATUS2").c_str(), text("RELATION").c_str());
  }
}

// True when `event` ran without an error box.
bool Run(const std::function<void()>& event) { return ui::RunEvent(event); }

// Each branch leaves done false on any early return or error box, which makes RunQuery exit with
// status 1.
void Act(query::TFormQuery& editor, Gesture& g, ModuleCallRunner& runner, bool& done) {
  // Only list has no code; the other actions are guaranteed one code by ReadGesture.
  const std::string code = g.codes.empty() ? std::string() : g.codes.front();
  if (g.action == "list") {
    PrintList(editor);
    done = true;
  } else if (g.action == "show") {
    Pick(editor, code);
    PrintQuery(editor, code);
    done = true;
  } else if (g.action == "new" || g.action == "save") {
    if (g.action == "save") RequireOffered(editor, code);
    // The given rows are checked before any click, so a bad line leaves the stored query
    // untouched.
    if (g.hasLines && !Run([&] { editor.CheckCriteria(g.rows); })) return;
    if (g.action == "new") {
      // New clears the editor for a fresh query, and then the code is typed into the code box.
      Run([&] { editor.ClickControl("BitBtnNew"); });
      Run([&] { editor.SetControl("wwDBLookupComboDlg1", code); });
    } else {
      Pick(editor, code);
    }
    // Error boxes are counted around the description edit, because leaving the code box runs the
    // code's own check, and that check is not the description's.
    const int before = runner.Ui().ErrorCount();
    // Leaving the code box for the description fixes the code of a new query.
    Run([&] { editor.SetControl("Edit1", g.description.value_or(editor.Edit1.Text())); });
    if (runner.Ui().ErrorCount() != before) return;
    // An empty code is left to the window's Save to report; done stays false, so the command exits
    // with 1.
    if (code.empty()) {
      // The window's Save says what is wrong with an empty code.
      Run([&] { editor.ClickControl("BitBtnSave"); });
      return;
    }
    // The rows are replaced before Save, so Save runs the query with the new rows.
    if (g.hasLines && !Run([&] { editor.ReplaceCriteria(code, g.rows); })) return;
    const int beforeSave = runner.Ui().ErrorCount();
    // Save's outcome is judged by whether the error count grew, not by the event's own return
    // value.
    Run([&] { editor.ClickControl("BitBtnSave"); });
    done = runner.Ui().ErrorCount() == beforeSave;
    if (done) std::printf("query %s saved\n", code.c_str());
  } else if (g.action == "save-as") {
    Pick(editor, code);
    // Queues the new code as the answer to the input prompt that Save As asks for.
    runner.Ui().inputAnswers.push_back(g.codes[1]);
    const int before = runner.Ui().ErrorCount();
    Run([&] { editor.ClickControl("BitBtnSaveAs"); });
    done = runner.Ui().ErrorCount() == before;
    // The printed name is cut to 8 characters, matching what the help says save-as keeps. For
    // example, NEWCODE123 is printed as NEWCODE1.
    if (done) std::printf("query %s copied to %s\n", code.c_str(), g.codes[1].substr(0, 8).c_str());
  } else if (g.action == "delete") {
    Pick(editor, code);
    if (!g.line) {
      // Without --line, the whole query is deleted through the window's Delete button.
      if (!Run([&] { editor.ClickControl("BitBtnDelete"); })) return;
      std::printf("query %s deleted\n", code.c_str());
      done = true;
      return;
    }
    // The person clicks into the grid first (leaving the code box), then on the row.
    if (!Run([&] { editor.Focus(editor.wwDBGrid1); })) return;
    db::DataSet& rows = editor.wwQueryTable2;
    const std::int64_t count = rows.RecordCount();
    // The line must lie in 1..RecordCount of the rows table; anything else is refused before the
    // grid is touched.
    if (*g.line < 1 || *g.line > count) {
      throw ui::UiError("query " + code + " has no line " + std::to_string(*g.line));
    }
    rows.First();
    // Moves the cursor to row N: for N=3, First and then two calls to Next.
    for (int i = 1; i < *g.line; ++i) rows.Next();
    // F4 in the grid asks the delete-line question; the answer comes from the --yes/--no policy,
    // and done only means that no error box appeared.
    done = Run([&] { editor.KeyDown(ui::Key::kF4); });
  } else if (g.action == "test") {
    Pick(editor, code);
    std::string clause;
    // The clause is only printed when TestQuery ran without an error box.
    if (Run([&] { clause = editor.TestQuery(code); })) {
      std::printf("%s\n", clause.c_str());
      done = true;
    }
  } else if (g.action == "preview") {
    Pick(editor, code);
    ScopedPreviewOutputs outputs(g.outputs);
    const int before = runner.Ui().ErrorCount();
    Run([&] { editor.ClickControl("BitBtnPreview"); });
    // Success needs both no new error box and the preview outputs reporting that something was
    // printed.
    done = runner.Ui().ErrorCount() == before && outputs.PayslipsPrinted();
    if (done)
      std::printf("query listing of %s written to %s\n", code.c_str(), g.outputs.pdf->c_str());
  }
  std::fflush(stdout);
}

// All checks here run before the host opens, so a usage error writes nothing.
Gesture ReadGesture(const Options& options) {
  const std::vector<std::string>& words = options.Positional();
  if (words.empty())
    throw UsageError("needs a gesture: list, show, new, save, save-as, delete, test or preview");
  Gesture g;
  g.action = words.front();
  g.codes.assign(words.begin() + 1, words.end());
  // The number of codes each action expects: list 0, save-as 2, every other action 1.
  const std::size_t wanted = g.action == "list" ? 0 : g.action == "save-as" ? 2 : 1;
  const bool known = g.action == "list" || g.action == "show" || g.action == "new" ||
                     g.action == "save" || g.action == "save-as" || g.action == "delete" ||
                     g.action == "test" || g.action == "preview";
  if (!known) throw UsageError("unknown gesture '" + g.action + "'");
  if (g.codes.size() != wanted) {
    throw UsageError("query " + g.action + " needs " + std::to_string(wanted) + " code(s)");
  }
  // Only new is limited here; the codes of the other actions are refused later by RequireOffered
  // if they are too long.
  if (g.action == "new" && g.codes.front().size() > 8) {
    throw UsageError("the code box takes at most 8 characters, not '" + g.codes.front() + "'");
  }
  const bool writes = g.action == "new" || g.action == "save";
  g.description = options.Value("description");
  if (g.description && !writes) throw UsageError("--description belongs to new and save");
  if (g.description && g.description->size() > 30) {
    throw UsageError("the description box takes at most 30 characters");
  }
  const std::vector<std::string> lines = options.Values("line");
  g.hasLines = !lines.empty();
  if (g.action == "delete") {
    if (lines.size() > 1) throw UsageError("query delete takes one --line N");
    if (g.hasLines) {
      // For delete, --line is read as a number instead of as a criterion line.
      const std::optional<long long> n = options.Number("line");
      g.line = static_cast<int>(*n);
    }
  } else if (g.hasLines && !writes) {
    throw UsageError("--line belongs to new, save and delete");
  } else {
    // Each SPEC is parsed in the order given, and a parse error is reported as a usage error.
    for (const std::string& line : lines) {
      try {
        g.rows.push_back(query::ParseCriterionLine(line));
      } catch (const query::CriterionLineError& error) {
        throw UsageError(error.what());
      }
    }
  }
  g.outputs.pdf = options.Value("out");
  g.outputs.textDump = options.Value("text-dump");
  // Only preview takes the output options, and for preview --out is required.
  if (g.action == "preview") {
    if (!g.outputs.pdf) throw UsageError("query preview needs --out FILE.pdf");
    CheckPreviewOutputs(g.outputs);
  } else if (g.outputs.pdf || g.outputs.textDump) {
    throw UsageError("--out and --text-dump belong to preview");
  }
  return g;
}

}  // namespace

int RunQuery(const std::vector<std::string>& args) {
  const std::optional<Options> read =
      ReadModuleOptions(args, kHelp, {"description", "line", "out", "text-dump"}, {}, true);
  if (!read) return 0;
  const Options& options = *read;
  Gesture gesture = ReadGesture(options);
  ModuleCallRunner runner(ReadModuleCall(options), ReadAnswerPolicy(options));
  bool done = false;
  // The driver runs when a TFormQuery form opens. It performs the gesture and then closes the
  // editor, whatever the outcome.
  runner.SetDriver("TFormQuery", [&](ui::Form& form) {
    auto& editor = dynamic_cast<query::TFormQuery&>(form);
    Act(editor, gesture, runner, done);
    // Close without leaving the control in hand: its check has had its say.
    editor.BitBtnCloseClick();
  });
  const int status = runner.Run(
      [](host::TFormMain& main) { ui::RunEvent([&] { main.ClickControl("QueryExpert1"); }); });
  // A runner failure or an unfinished gesture both give status 1.
  return status == 0 && done ? 0 : 1;
}

}  // namespace payslip::cli
