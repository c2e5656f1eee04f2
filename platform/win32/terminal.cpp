// A console, not a file or a pipe, is where the console API answers.
#include "platform/terminal.h"

#include "platform/win32/windows_api.h"

namespace korvante {

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace korvante
