#include "support/run_program.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/paths.h"

namespace korvante {

namespace {

std::wstring Wide(const std::string& text) { return FilesystemPath(text).wstring(); }

// One argument as the C runtime's command-line parser reads it back: in quotes, with
// each quote and the backslashes before a quote or the closing quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// This process's environment with settings on top, each replacing one of the same name,
// as the block CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& settings) {
  std::wstring block;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry; entry += std::wcslen(entry) + 1) {
    const std::wstring text = entry;
    const std::wstring name = text.substr(0, text.find(L'=', 1) + 1);
    bool replaced = false;
    for (const auto& setting : settings) replaced = replaced || Wide(setting).starts_with(name);
    if (!replaced) block += text + L'\0';
  }
  ::FreeEnvironmentStringsW(own);
  for (const auto& setting : settings) block += Wide(setting) + L'\0';
  return block + L'\0';
}

struct Pipe {
  Pipe() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!::CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("cannot create a pipe");
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);  // only the child's end is inherited
  }
  ~Pipe() {
    CloseWrite();
    if (read) ::CloseHandle(read);
  }
  void CloseWrite() {
    if (write) ::CloseHandle(write);
    write = nullptr;
  }
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

void ReadAll(HANDLE pipe, std::string& text) {
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
}

ProgramResult RunOnce(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory, const std::vector<std::string>& environment) {
  Pipe out, err;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                                 nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;

  std::wstring commandLine = Quoted(Wide(program));
  for (const auto& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
  std::wstring block = EnvironmentBlock(environment);
  const std::wstring folder = Wide(workingDirectory);
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, block.data(),
                                        workingDirectory.empty() ? nullptr : folder.c_str(), &startup, &process);
  const DWORD error = ::GetLastError();
  ::CloseHandle(nothing);
  out.CloseWrite();
  err.CloseWrite();
  if (!started) throw std::runtime_error("cannot start " + program + ": error " + std::to_string(error));

  ProgramResult result;
  // Both pipes are read at once, so that neither can fill up and block the program.
  std::thread errors([&] { ReadAll(err.read, result.err); });
  ReadAll(out.read, result.out);
  errors.join();
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  result.exitCode = static_cast<int>(code);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, const std::vector<std::string>& environment) {
  ProgramResult result = RunOnce(program, arguments, workingDirectory, environment);
  // Now and then (once in some thousands of starts) Wine ends a program with status 1
  // before it has written a byte. No program the tests run ends so, so such a run is
  // made once more.
  if (result.exitCode == 1 && result.out.empty() && result.err.empty())
    result = RunOnce(program, arguments, workingDirectory, environment);
  return result;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(';', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    for (const std::string& candidate : {JoinPath(folder, name), JoinPath(folder, name + ".exe")}) {
      std::error_code error;
      if (!folder.empty() && std::filesystem::is_regular_file(FilesystemPath(candidate), error)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace korvante
