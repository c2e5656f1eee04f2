/*
 * Prepares the standard streams and returns the arguments as UTF-8. The streams go to binary mode
 * so that the C runtime neither translates line breaks nor takes Ctrl+Z as the end of input.
 */
#include "platform/program_start.h"

#include "platform/win32/windows_api.h"  // before the other Windows headers

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace korvante {

std::vector<std::string> StartCommandLineProgram(int argc, char** argv) {
  for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // When the wide command line cannot be split, the narrow arguments serve instead, in whatever
  // encoding the runtime gave them.
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace korvante
