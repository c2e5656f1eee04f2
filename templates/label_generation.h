// Labels from templates: filling a template's pieces, and choosing the template and the
// value for a referenced statement.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "model/conversion.h"
#include "model/string_wrapper.h"

namespace korvante {

// The template's pieces with the sequence component as number, padded with zeros to its
// width and never cut, and the value component as value, cut to its width; then ".".
std::string BuildLabel(const StringWrapper& templ, std::string_view value, int number);

// Remembers, per template and value as the template cuts it, the number after the one
// the last generation gave, so that a run of generations does not count up from 1 each
// time: labels differ only in what the template takes of the value, so statements whose
// values differ beyond that share their numbers. Valid only while every generated label
// is added to ExistingLabels and none are taken out, as during one template run.
class NumberingHint {
 public:
  // The number a generation for templ and value starts from (1 at first); the caller
  // moves it past the label it gives.
  int& Next(const StringWrapper& templ, std::string_view value);

 private:
  // Per template, by the value as cut; found without copying the value.
  std::map<const StringWrapper*, std::map<std::string, int, std::less<>>> next_;
};

// The label for the statement of a Source Code cell, or "" when no template applies or
// the statement's value would bring into the label a character the label rule refuses.
// The template is the one of the longest keyword formed from the statement's first
// words; the number is the lowest that gives a label not in existingLabels.
std::string GenerateLabel(const TemplateList& table, const LabelList& existingLabels,
                          std::string_view sourceLine, NumberingHint* hint = nullptr);

}  // namespace korvante
