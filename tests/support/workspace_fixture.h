// Helpers for tests that load a source into a workspace and convert it.
#pragma once

#include <string>
#include <vector>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "window/workspace.h"

namespace korvante {

// Lines joined, each followed by CR LF.
std::string CrLf(const std::vector<std::string>& lines);

// The statement keywords of TemplateTable, in its order.
std::vector<std::string> TemplateKeywords(const Workspace& ws);

// A workspace with a source loaded from a temporary file, as the Load command loads it.
struct LoadedWorkspace {
  explicit LoadedWorkspace(const std::vector<std::string>& lines);
  // Opens the label editor on the statement row keyed (Label cell) key, types label
  // and clicks Apply; returns false when Apply was not offered.
  bool ApplyLabel(const std::string& key, const std::string& label);
  int RowOf(const std::string& label) const;
  int Position(int row) const;

  TempDir dir;
  Workspace ws;
  ScriptedDialogs dialogs;
};

}  // namespace korvante
