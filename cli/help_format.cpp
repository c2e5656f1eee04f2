/*
 * Lays out help text in two columns by overriding the CLI11 formatter's hooks for descriptions,
 * options and subcommands. Options and subcommands both go through Entry, which places the name
 * and has WrapText fill the right-hand column. The constructor must fix the width and the column
 * first, as Entry and the wrapping depend on both.
 */
#include "cli/help_format.h"

#include <algorithm>
#include <sstream>

#include "platform/terminal.h"

namespace korvante::cli {

namespace {

// Where the texts of the options begin, on a terminal wide enough for it.
constexpr std::size_t kTextColumn = 26;
constexpr std::size_t kNarrowestWidth = 40;

}  // namespace

std::string WrapText(const std::string& text, std::size_t width, std::size_t indent) {
  std::istringstream words(text);
  std::string wrapped, word;
  std::size_t column = indent;
  bool lineEmpty = true;
  while (words >> word) {
    // The 1 is the blank before the word. With width 10 and indent 2, "aaa bbbb cc" reaches column
    // 5, then exactly 10, which still fits; "cc" would need 13 and starts a new line.
    if (!lineEmpty && column + 1 + word.size() > width) {
      wrapped += '\n' + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
    lineEmpty = false;
  }
  return wrapped;
}

HelpFormatter::HelpFormatter(std::size_t width) : width_(std::max(width, kNarrowestWidth)) {
  // A width of 80 gives column 26, 60 gives 20, and the narrowest, 40, gives 13.
  column_width(std::min(kTextColumn, width_ / 3));
}

// The text begins at the same column on either path, as WrapText expects of its first line. At
// column 26 a name of 22 characters keeps its text beside it; one of 23 does not.
std::string HelpFormatter::Entry(const std::string& name, const std::string& text) const {
  std::string left = "  " + name;
  const std::size_t column = get_column_width();
  if (text.empty()) return left + '\n';
  // A name that leaves no room beside it puts its text on the next line.
  if (left.size() + 2 > column) left += '\n' + std::string(column, ' ');
  else left += std::string(column - left.size(), ' ');
  return left + WrapText(text, width_, column) + '\n';
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string& text = app->get_description();
  return text.empty() ? std::string() : WrapText(text, width_, 0) + "\n\n";
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  std::string name = make_option_name(option, isPositional);
  // A type size of 0 marks a flag, which takes no value to name.
  if (!option->get_type_name().empty() && option->get_type_size() != 0) name += ' ' + option->get_type_name();
  if (isPositional && option->get_expected_max() == CLI::detail::expected_max_vector_size) name += " ...";
  return Entry(name, option->get_description());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return Entry(command->get_display_name(true), command->get_description());
}

std::size_t HelpWidth() { return static_cast<std::size_t>(StandardOutputColumns().value_or(80)); }

}  // namespace korvante::cli
