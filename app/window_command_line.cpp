/*
 * Sorts the command line into three outcomes: open the window, print a text or refuse. A lone help
 * or version word is tested first, then whether all words together name a start-up file, and only
 * then is each word judged by itself. The order matters, because a path with a word that begins
 * with "-" is recognised before that word could be refused as an unknown option.
 */
#include "app/window_command_line.h"

#include <algorithm>
#include <string_view>

#include "app/main_window_commands.h"
#include "platform/version.h"

namespace korvante {

namespace {

constexpr const char* kUsage =
    "Usage: korvante [FILE]\n"
    "       korvante -h | --help | --version\n"
    "\n"
    "Opens the window that converts a numbered Natural source from numeric line\n"
    "references to labels. FILE, the whole rest of the command line taken as one path,\n"
    "is loaded at start-up when it exists. KORVANTE.INI in the working directory sets\n"
    "THRESHOLD= (31 or more), DEFAULTTEMPLATEFILE=, AUTOMATEDEFAULTTEMPLATES=Y and\n"
    "AUTOMATICSAVE=Y; with the last two and a FILE, the window converts, saves and\n"
    "ends by itself. The window's File > Threshold raises a value below 50 to 50.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, go to Qt.\n"
    "korvante-cli does the same conversion without a window; see korvante-cli --help.\n";

// Qt's options for every program, those that take the next word as their value first.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"};
constexpr std::string_view kQtOptionsAlone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Qt reads "--name" as "-name", and "-name=value" as its value given in one word.
enum class QtOption { None, Alone, WithValue, WithValueGiven };
// Expects a word that begins with "-". "--style=x" loses both dashes and yields WithValueGiven,
// "-style" yields WithValue, and "-sync=1" yields None, because an option that stands alone
// accepts no value.
QtOption QtOptionOf(std::string_view word) {
  word.remove_prefix(word.starts_with("--") ? 2 : 1);
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  auto among = [name](const auto& names) { return std::find(std::begin(names), std::end(names), name) != std::end(names); };
  if (among(kQtOptionsWithValue)) return equals == std::string_view::npos ? QtOption::WithValue : QtOption::WithValueGiven;
  return among(kQtOptionsAlone) && equals == std::string_view::npos ? QtOption::Alone : QtOption::None;
}

}  // namespace

WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& words) {
  using Action = WindowCommandLine::Action;
  if (words.size() == 1) {
    if (words[0] == "--version") return {Action::Print, std::string("korvante ") + kVersion + "\n", {}, {}};
    if (words[0] == "-h" || words[0] == "--help") return {Action::Print, kUsage, {}, {}};
  }
  WindowCommandLine line;
  if (!StartupFileFromArguments(words).empty()) {
    line.pathWords = words;
    return line;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.starts_with("-")) {
      // For "-style x a b" the option takes "x" with it, and "a" and "b" are left as the path.
      line.pathWords.push_back(word);
      continue;
    }
    switch (QtOptionOf(word)) {
      case QtOption::WithValue:
        line.qtWords.push_back(word);
        // The next word is taken unseen, even if it begins with "-". An option at the very end is
        // passed on without a value.
        if (i + 1 < words.size()) line.qtWords.push_back(words[++i]);
        break;
      case QtOption::Alone:
      case QtOption::WithValueGiven:
        line.qtWords.push_back(word);
        break;
      case QtOption::None:
        // The first unknown option decides the result, and the words sorted so far are dropped.
        return {Action::Refuse, "korvante: " + word + " is no option, and no file of that name exists\n\n" + kUsage, {}, {}};
    }
  }
  return line;
}

}  // namespace korvante
