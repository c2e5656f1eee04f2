// Text helpers: integer reading, trimming, ASCII case.
#include "model/text.h"

#include <cstdint>
#include <cstdio>

namespace korvante {

namespace {

// Reads signed integers from text and does small string conversions. Both readers take the sign
// off the front, let ReadMagnitude turn all that remains into a 64-bit value, then have
// SignedInRange apply the sign and narrow it to int. A failure in either step comes back as
// nullopt, never as a partial number.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads digits of the given base from the whole of text; nothing else may stand there.
std::optional<std::int64_t> ReadMagnitude(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    int digit = base == 16 ? HexValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checked after each digit, so value is at most 2^32 before the next multiplication and cannot
    // overflow, however long the text.
    if (value > (std::int64_t{1} << 32)) return std::nullopt;
  }
  return value;
}

// Negating in 64 bits lets "-2147483648" through while 2147483648 is refused; "$FFFFFFFF" is
// refused too, not wrapped to -1.
std::optional<int> SignedInRange(bool negative, std::int64_t magnitude) {
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Takes one sign at most: "--5" leaves "-5", which ReadMagnitude refuses.
bool TakeSign(std::string_view& text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  return negative;
}

}  // namespace

// The sign comes before the base prefix, so " -$1F" gives -31. A prefix without digits, or a
// trailing space, gives nullopt.
std::optional<int> StrToIntInFull(std::string_view text) {
  while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  bool negative = TakeSign(text);
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
    base = 16;
    text.remove_prefix(1);
  }
  auto magnitude = ReadMagnitude(text, base);
  if (!magnitude) return std::nullopt;
  return SignedInRange(negative, *magnitude);
}

// Unlike StrToIntInFull, skips no spaces and knows no prefix: "+12" gives 12, but " 12" and "$12"
// give nullopt.
std::optional<int> DecimalToInt(std::string_view text) {
  bool negative = TakeSign(text);
  auto magnitude = ReadMagnitude(text, 10);
  if (!magnitude) return std::nullopt;
  return SignedInRange(negative, *magnitude);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

// Spelt out for the numbers a field holds, 0 to 9999: the reference scan names every
// referenced number with it.
std::string FourDigits(int n) {
  if (n >= 0 && n <= 9999)
    return {char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10), char('0' + n % 10)};
  char buffer[16];
  // Four is a minimum width that counts the minus sign: -5 gives "-005", 12345 keeps its five
  // digits.
  std::snprintf(buffer, sizeof buffer, "%04d", n);
  return buffer;
}

}  // namespace korvante
