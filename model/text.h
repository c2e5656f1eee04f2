// Text helpers shared by every subsystem: integer reading, trimming, ASCII case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvante {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// StrToInt's whole reading, for any text; StrToInt itself reads only up to nine decimal
// digits alone.
std::optional<int> StrToIntInFull(std::string_view text);

// The integer value of text, or nothing when text is not an integer. Leading blanks
// are skipped; then an optional sign; then decimal digits, or hexadecimal digits after
// "$", "x", "X", "0x" or "0X". Nothing may follow, and the value must fit 32 bits.
// Up to nine decimal digits alone, as in every line number field, fit without a check
// and are read inline: a load reads one on every line.
inline std::optional<int> StrToInt(std::string_view text) {
  constexpr std::size_t kMostDigits = 9;
  if (!text.empty() && text.size() <= kMostDigits) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    if (i == text.size()) return value;
  }
  return StrToIntInFull(text);
}

// StrToInt with a fallback for text that is not an integer.
inline int StrToIntDef(std::string_view text, int fallback) { return StrToInt(text).value_or(fallback); }

// Decimal digits with an optional leading sign, nothing else, within 32 bits.
std::optional<int> DecimalToInt(std::string_view text);

// Characters with code 32 or less count as white space for trimming.
constexpr bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
// Inline: a load trims every line.
inline std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}
std::string Trim(std::string_view text);

// Changes the ASCII letters a to z only.
std::string UpperCase(std::string_view text);
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// <0, 0, >0 comparing the ASCII upper-cased bytes. Inline with EqualsIgnoreCase: label
// and keyword look-ups compare a few short texts each.
inline int CompareIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    auto ca = static_cast<unsigned char>(UpperAscii(a[i]));
    auto cb = static_cast<unsigned char>(UpperAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

// A line number field: n in decimal with leading zeros to four digits.
std::string FourDigits(int n);

}  // namespace korvante
