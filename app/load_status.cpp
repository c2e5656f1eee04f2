// Status lines of the loads.
#include "app/load_status.h"

#include "analysis/source_loading.h"
#include "platform/files.h"
#include "window/source_commands.h"

namespace korvante {

namespace {

std::string Counted(int count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

std::string LoadStatus(const Workspace& ws) {
  const std::string name = FileNameOf(ws.currentFileName);
  std::string status;
  // Tested first because a SYSTRANS file also has isNumberedSource false and would otherwise be
  // reported as not numbered.
  if (ws.conversion.isSystransFile) {
    status = name + " is a SYSTRANS file";
  } else if (!ws.conversion.isNumberedSource) {
    status = name + " is not a numbered Natural source";
  } else {
    const int statements = ws.conversion.referencedStatementCount;
    // The grid holds a heading, a row for each statement and a row for each reference, so 6 rows
    // with 2 statements leave 3 references. With no statements the count is fixed at 0, since the
    // blank row ClearText leaves would pass for a reference. References to a line that is not a
    // referable statement have no row and are not counted.
    const int references = statements > 0 ? ws.conversion.refGrid.RowCount() - 1 - statements : 0;
    status = name + ": " + Counted(statements, "referenced statement", "referenced statements") +
             ", " + Counted(references, "reference", "references");
  }
  if (ws.conversion.unnumberedLineCount > 0)
    status += "; " + UnnumberedLinesText(ws.conversion.unnumberedLineCount);
  return status;
}

std::string StartupStatus(const Workspace& ws) {
  std::string status = LoadStatus(ws);
  // The note needs both settings on; without either one the plain load status stands.
  if (ws.automateDefaultTemplates && ws.automaticSave && IsLoadedButNotShown(ws.conversion))
    status += " (nothing was converted or saved)";
  return status;
}

std::string BatchStatus(const BatchResult& result) {
  const int count = result.files, converted = result.written;
  std::string status = "Automate: " + std::to_string(converted) + " of " +
                       Counted(count, "file", "files") + " converted and written";
  // The singular and plural forms below follow this difference, not the total: 2 written of 3
  // gives "1 file was not".
  const int left = count - converted;
  if (left > 0)
    status += "; " + Counted(left, "file was", "files were") + " not " +
              (left == 1 ? "a numbered Natural source" : "numbered Natural sources") + " and " +
              (left == 1 ? "was" : "were") + " not written";
  // The first name brings the introducing words and later ones only a comma, so an empty list adds
  // nothing.
  for (std::size_t i = 0; i < result.withLinesLeftOut.size(); ++i)
    status += (i == 0 ? "; lines without a line number were left out of " : ", ") + result.withLinesLeftOut[i];
  return status;
}

std::string WindowTitle(const Workspace& ws) {
  if (ws.currentFileName.empty()) return ws.controls.caption;
  // Qt replaces "[*]" with an asterisk while the window is marked as modified and hides it
  // otherwise, so the title need not be rebuilt on each edit.
  return FileNameOf(ws.currentFileName) + "[*] - " + ws.controls.caption;
}

}  // namespace korvante
