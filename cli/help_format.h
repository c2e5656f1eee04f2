// The --help texts of korvante-cli, wrapped to the width of the terminal they are read on.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

namespace korvante::cli {

// text broken at blanks into lines that end by column width (a word longer than a line
// stands on one of its own), each line after the first indented by indent blanks; the
// first is taken to begin at column indent as well, after what stands before it. No line
// ends in a blank, and the last has no newline.
std::string WrapText(const std::string& text, std::size_t width, std::size_t indent);

// Lays out the help of the program and of each command in width columns: the names of
// the options and the commands on the left, their texts wrapped beside them, and nothing
// added but the name of each option's value.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(std::size_t width);

  std::string make_description(const CLI::App* app) const override;
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_subcommand(const CLI::App* command) const override;

 private:
  // "  NAME  text...", the text wrapped in the right-hand column.
  std::string Entry(const std::string& name, const std::string& text) const;
  std::size_t width_;
};

// The width --help is wrapped to: the terminal's, or 80 columns when standard output is
// no terminal.
std::size_t HelpWidth();

}  // namespace korvante::cli
