// Loading a numbered source into the workspace.
#include "analysis/source_loading.h"

#include "analysis/label_names.h"
#include "analysis/reference_scan.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace korvante {

namespace {

enum class SourceLinesOnShow { Kept, HandedToView };

// No text, no flags, no grid rows: the rows stood for the text, and none may be edited now.
void ClearView(Workspace& ws) {
  ws.sourceText.Clear();
  ws.isSystransFile = ws.isNumberedSource = false;
  ws.referencedStatementCount = 0;
  ws.activeStatementRow = -1;
  ws.refGrid.SetRowCount(2);
  ws.refGrid.ClearRow(1);
}

// Splits a file's bytes into SourceLines (replacing them), keeping the first line as
// read and dropping the lines the filter refuses; unnumberedLineCount counts those, and
// unnumberedTextLineCount those of them that hold text. The lines the filter drops are
// never held, so a file of line breaks costs nothing.
void SetSourceLines(Workspace& ws, std::string_view bytes) {
  ws.firstLineAsRead.clear();
  ws.sourceLines.clear();
  bool first = true;
  int lineCount = 0;
  int textLineCount = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    if (first) ws.firstLineAsRead = line;
    first = false;
    ++lineCount;
    if (PassesLineFilter(line))
      ws.sourceLines.emplace_back(line);
    else if (!TrimView(line).empty())
      ++textLineCount;
  });
  ws.unnumberedLineCount = lineCount - static_cast<int>(ws.sourceLines.size());
  ws.unnumberedTextLineCount = textLineCount;
}

// The numbered-source test and the display; a SYSTRANS file is refused with a message.
// Save As is offered exactly when the source is shown.
void ShowSource(Workspace& ws, Dialogs& dialogs, SourceLinesOnShow onShow) {
  ClearView(ws);

  if (ws.firstLineAsRead.starts_with("*H**ENAT")) {
    ws.isSystransFile = true;
  } else if (!ws.sourceLines.empty()) {
    const std::string& first = ws.sourceLines.front();
    ws.isNumberedSource = first.size() >= 5 && first[4] == ' ' &&
                          StrToInt(std::string_view(first).substr(0, 4)).has_value();
  }

  ws.controls.fileSaveAs.enabled = ws.isNumberedSource;  // Save As has the view to write
  if (ws.isNumberedSource)
    ws.sourceText.SetLines(onShow == SourceLinesOnShow::HandedToView ? std::move(ws.sourceLines) : ws.sourceLines);
  else if (ws.isSystransFile)
    dialogs.Message(kSystransMessage, "Sorry");
}

void FinishLoad(Workspace& ws, Dialogs& dialogs, SourceLinesOnShow onShow) {
  CollectExistingLabels(ws);
  ShowSource(ws, dialogs, onShow);
  ScanReferences(ws);
}

}  // namespace

bool PassesLineFilter(std::string_view line) {
  std::string_view trimmed = TrimView(line);
  return trimmed.size() >= 4 && StrToIntDef(trimmed.substr(0, 4), -1) >= 1;
}

void LoadSourceFile(Workspace& ws, Dialogs& dialogs, const std::string& path) {
  ShowNothing(ws);
  FileIdentity asRead;
  std::string bytes = ReadFileBytes(path, asRead);
  ws.currentFileAsRead = asRead;
  LoadSourceBytes(ws, dialogs, bytes);
}

void LoadSourceBytes(Workspace& ws, Dialogs& dialogs, std::string_view bytes) {
  SetSourceLines(ws, bytes);
  FinishLoad(ws, dialogs, SourceLinesOnShow::Kept);
}

void LoadOwnedSourceBytes(Workspace& ws, Dialogs& dialogs, std::string bytes) {
  SetSourceLines(ws, bytes);
  std::string().swap(bytes);
  FinishLoad(ws, dialogs, SourceLinesOnShow::HandedToView);
}

void LoadButtonClick(Workspace& ws, Dialogs& dialogs) {
  auto chosen = dialogs.ChooseFile(FileDialogOptions{});
  if (!chosen) {
    ws.currentFileName.clear();
    return;
  }
  LoadChosenFile(ws, dialogs, *chosen);
}

void LoadChosenFile(Workspace& ws, Dialogs& dialogs, const std::string& path) {
  // Read before the name changes: a file that cannot be read must not become the
  // target of a Save that would write the view still shown over it.
  FileIdentity asRead;
  std::string bytes = ReadFileBytes(path, asRead);
  ws.currentFileName = path;
  ws.currentFileAsRead = asRead;
  LoadSourceBytes(ws, dialogs, bytes);
  auto& c = ws.controls;
  c.actionMenu.enabled = c.actionMenu.visible = true;
  c.saveButton.enabled = c.saveButton.visible = !IsLoadedButNotShown(ws);
  c.loadButton.enabled = c.loadButton.visible = false;
}

std::string UnnumberedLinesText(int count) {
  return count == 1 ? "1 line without a line number was left out"
                    : std::to_string(count) + " lines without a line number were left out";
}

bool IsLoadedButNotShown(const Workspace& ws) { return !ws.isNumberedSource; }

void ShowNothing(Workspace& ws) {
  ClearView(ws);
  ws.sourceLines.clear();
  ws.unnumberedLineCount = ws.unnumberedTextLineCount = 0;
  ws.currentFileAsRead.reset();
  ws.controls.saveButton.enabled = ws.controls.saveButton.visible = false;
  ws.controls.fileSaveAs.enabled = false;
}

}  // namespace korvante
