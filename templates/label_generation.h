// Labels from templates: filling a template's pieces, and choosing the template and the
// value for a referenced statement.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // A template and the value as it cuts it: never more than a component's widest, nine
  // characters, held in place with zeros after them, so a look-up allocates nothing.
  struct Key {
    const StringWrapper* templ;
    std::array<char, 9> cut;
    std::uint8_t size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, int, KeyHash> next_;
};

// The label for the statement of a Source Code cell, or "" when no template applies or
// the statement's value would bring into the label a character the label rule refuses.
// The template is the one of the longest keyword formed from the statement's first
// words; the number is the lowest that gives a label not in existingLabels.
std::string GenerateLabel(const TemplateList& table, const LabelList& existingLabels,
                          std::string_view sourceLine, NumberingHint* hint = nullptr);

}  // namespace korvante
