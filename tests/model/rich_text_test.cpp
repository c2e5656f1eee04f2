#include "model/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace korvante {
namespace {

// "0100 A" + CR LF, an empty line + CR LF, "0200 BC" + CR LF: 19 characters.
RichText ThreeLines() {
  RichText text;
  text.SetLines({"0100 A", "", "0200 BC"});
  return text;
}

TEST(RichText, CountsEachLineBreakAsTwoCharacters) {
  RichText text = ThreeLines();
  EXPECT_EQ(text.Text(), "0100 A\r\n\r\n0200 BC\r\n");
  EXPECT_EQ(text.Length(), 19);
  EXPECT_EQ(text.LineCount(), 3);
  EXPECT_EQ(text.LineStart(0), 0);
  EXPECT_EQ(text.LineStart(1), 8);
  EXPECT_EQ(text.LineStart(2), 10);
  EXPECT_EQ(text.LineStart(3), 19);

  // The line of a position is the number of line breaks before it: a position inside a
  // break still belongs to the line the break ends.
  struct { int pos; int line; char at; } cases[] = {
      {0, 0, '0'}, {5, 0, 'A'}, {6, 0, '\r'}, {7, 0, '\n'}, {8, 1, '\r'},
      {9, 1, '\n'}, {10, 2, '0'}, {16, 2, 'C'}, {17, 2, '\r'}, {18, 2, '\n'}};
  for (const auto& c : cases) {
    EXPECT_EQ(text.LineOfPosition(c.pos), c.line) << c.pos;
    EXPECT_EQ(text.At(c.pos), c.at) << c.pos;
  }
  EXPECT_EQ(text.LineOfPosition(text.Length()), 3);
}

TEST(RichText, AnEmptyTextHasNoLines) {
  RichText text;
  text.SetLines({});
  EXPECT_EQ(text.Text(), "");
  EXPECT_EQ(text.Length(), 0);
  EXPECT_EQ(text.LineCount(), 0);
  EXPECT_EQ(text.LineOfPosition(0), 0);
}

TEST(RichText, ReplaceInsideALineMovesTheLaterLines) {
  RichText text = ThreeLines();
  text.Replace(10, 4, "R1.");  // "0200 BC" -> "R1. BC"
  text.Replace(0, 0, "*");     // "0100 A" -> "*0100 A"
  EXPECT_EQ(text.Text(), "*0100 A\r\n\r\nR1. BC\r\n");
  EXPECT_EQ(text.LineStart(2), 11);
  EXPECT_EQ(text.LineOfPosition(10), 1);
  EXPECT_EQ(text.LineOfPosition(11), 2);
  EXPECT_EQ(text.Length(), 19);
}

TEST(RichText, NewCharactersTakeTheColourOfWhatTheyReplaceOrFollow) {
  RichText text;
  text.SetLines({"0100 LOOP (0200)", "0200 READ"});
  text.SetColour(11, 4, Colour::Red);
  text.SetColour(18, 4, Colour::Blue);

  text.Replace(11, 4, "R1.");  // replaces red digits: red
  EXPECT_EQ(text.Line(0), "0100 LOOP (R1.)");
  for (int i = 11; i < 14; ++i) EXPECT_EQ(text.ColourAt(i), Colour::Red) << i;
  EXPECT_EQ(text.ColourAt(14), Colour::Default);  // the ")" keeps its colour

  text.Replace(21, 0, "XY");  // inserted after the blue number: blue
  EXPECT_EQ(text.Line(1), "0200XY READ");
  EXPECT_EQ(text.ColourAt(21), Colour::Blue);
  EXPECT_EQ(text.ColourAt(22), Colour::Blue);
  EXPECT_EQ(text.ColourAt(23), Colour::Default);

  text.Replace(17, 0, "*");  // at a line's start nothing comes before: default
  EXPECT_EQ(text.ColourAt(17), Colour::Default);
  EXPECT_EQ(text.ColourAt(18), Colour::Blue);
}

TEST(RichText, ReplaceWithALineBreakSplitsTheLine) {
  RichText text;
  text.SetLines({"0100 R1. READ (0050)", "0200 END"});
  text.SetColour(0, 4, Colour::Blue);
  text.SetColour(15, 4, Colour::Red);
  text.SetColour(8, 1, Colour::Green);  // the blank after the label

  text.Replace(8, 1, "\r\n0110 ");

  ASSERT_EQ(text.LineCount(), 3);
  EXPECT_EQ(text.Text(), "0100 R1.\r\n0110 READ (0050)\r\n0200 END\r\n");
  EXPECT_EQ(text.LineStart(1), 10);
  EXPECT_EQ(text.LineStart(2), 28);
  EXPECT_EQ(text.LineOfPosition(9), 0);
  EXPECT_EQ(text.LineOfPosition(10), 1);
  EXPECT_EQ(text.ColourAt(0), Colour::Blue);  // the head keeps its colours
  for (int i = 10; i < 15; ++i) EXPECT_EQ(text.ColourAt(i), Colour::Green) << i;
  EXPECT_EQ(text.ColourAt(15), Colour::Default);  // the tail keeps its colours
  for (int i = 21; i < 25; ++i) EXPECT_EQ(text.ColourAt(i), Colour::Red) << i;
  EXPECT_EQ(text.ColourAt(25), Colour::Default);
}

TEST(RichText, SetColourColoursARangeOfOneLine) {
  RichText text = ThreeLines();
  text.SetColour(10, 4, Colour::Blue);
  for (int pos = 0; pos < text.Length(); ++pos)
    EXPECT_EQ(text.ColourAt(pos), pos >= 10 && pos < 14 ? Colour::Blue : Colour::Default) << pos;
  text.SetColour(10, 2, Colour::Default);
  EXPECT_EQ(text.ColourAt(11), Colour::Default);
  EXPECT_EQ(text.ColourAt(12), Colour::Blue);
}

// The command line's text keeps no colours, and its edits are the same without them.
TEST(RichText, ATextKeepingNoColoursEditsAsAColouredOne) {
  RichText coloured = ThreeLines();
  RichText plain = ThreeLines();
  plain.KeepNoColours();
  for (RichText* text : {&coloured, &plain}) {
    text->SetColour(10, 4, Colour::Blue);
    text->Replace(11, 2, "LABEL");
    text->Replace(3, 0, "X\r\nY");
  }
  EXPECT_EQ(plain.Text(), coloured.Text());
  EXPECT_EQ(coloured.ColourAt(14), Colour::Blue);
  for (int line = 0; line < plain.LineCount(); ++line)
    EXPECT_EQ(plain.LineColours(line), std::string(plain.Line(line).size(), char(Colour::Default)));
}

TEST(RichText, ABatchOfChangesIsReportedOnceAtItsEnd) {
  RichText text = ThreeLines();
  std::vector<TextChange> reports;
  text.SetObserver([&](const TextChange& change) { reports.push_back(change); });

  text.BeginUpdate();
  text.BeginUpdate();
  text.Replace(0, 4, "R1.");
  text.SetColour(10, 4, Colour::Red);
  text.EndUpdate();
  EXPECT_TRUE(reports.empty());  // an inner batch ends inside the outer one
  text.EndUpdate();

  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].wholeText);
  EXPECT_EQ(reports[0].lines, (std::vector<int>{0, 2}));

  reports.clear();
  text.BeginUpdate();
  text.EndUpdate();  // nothing changed: nothing to report
  EXPECT_TRUE(reports.empty());

  text.Replace(0, 0, "\r\n");  // outside a batch, at once; a split changes the whole text
  text.SetColour(2, 2, Colour::Red);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].wholeText);
  EXPECT_EQ(reports[1].lines, std::vector<int>{1});
}

// A plain model of the text to check the indexed one against: lines with a colour per
// character.
struct PlainText {
  std::vector<std::string> lines;
  std::vector<std::string> colours;

  std::string Flat() const {
    std::string flat;
    for (const auto& line : lines) flat += line + "\r\n";
    return flat;
  }
  int LineStart(int line) const {
    int start = 0;
    for (int i = 0; i < line; ++i) start += static_cast<int>(lines[i].size()) + 2;
    return start;
  }
  void Replace(int line, std::size_t column, std::size_t length, const std::string& text) {
    char colour = length > 0 ? colours[line][column]
                  : column > 0 ? colours[line][column - 1]
                               : static_cast<char>(Colour::Default);
    std::string chars = lines[line].substr(0, column) + text + lines[line].substr(column + length);
    std::string shades = colours[line].substr(0, column) + std::string(text.size(), colour) +
                         colours[line].substr(column + length);
    lines.erase(lines.begin() + line);
    colours.erase(colours.begin() + line);
    std::size_t start = 0;
    for (int at = line;; ++at) {
      std::size_t found = chars.find("\r\n", start);
      std::size_t end = found == std::string::npos ? chars.size() : found;
      lines.insert(lines.begin() + at, chars.substr(start, end - start));
      colours.insert(colours.begin() + at, shades.substr(start, end - start));
      if (found == std::string::npos) break;
      start = found + 2;
    }
  }
};

// The bytes of lines as a load keeps them, each line followed by CR LF, and views of the
// lines in them.
struct LoadedBytes {
  explicit LoadedBytes(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\r\n";
    bytes = std::make_shared<const std::string>(std::move(all));
    for (std::size_t start = 0, i = 0; i < lines.size(); start += lines[i++].size() + 2)
      views.push_back(std::string_view(*bytes).substr(start, lines[i].size()));
  }
  std::shared_ptr<const std::string> bytes;
  std::vector<std::string_view> views;
};

// Lines copied into the text, or viewed in loaded bytes until each is edited.
class ScatteredEdits : public ::testing::TestWithParam<bool> {};

TEST_P(ScatteredEdits, KeepPositionsLinesAndColoursTrue) {
  std::mt19937 random(20240611);
  auto below = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
  PlainText plain;
  for (int i = 0; i < 40; ++i) plain.lines.push_back(std::string(below(30), 'a' + char(i % 26)));
  for (const auto& line : plain.lines) plain.colours.emplace_back(line.size(), char(Colour::Default));
  RichText text;
  const LoadedBytes loaded(plain.lines);
  const std::string asLoaded = *loaded.bytes;
  if (GetParam())
    text.SetTextLines(TextLines(loaded.bytes, loaded.views));
  else
    text.SetLines(plain.lines);

  const std::string inserts[] = {"", "R1.", "LONGER-LABEL.", "\r\n0110 ", "x\r\n\r\ny"};
  for (int step = 0; step < 400; ++step) {
    int line = static_cast<int>(below(plain.lines.size()));
    std::size_t column = below(plain.lines[line].size() + 1);
    std::size_t length = below(plain.lines[line].size() - column + 1);
    int pos = plain.LineStart(line) + static_cast<int>(column);
    if (step % 3 == 0) {
      Colour colour = static_cast<Colour>(1 + step % 3);
      text.SetColour(pos, static_cast<int>(length), colour);
      plain.colours[line].replace(column, length, length, static_cast<char>(colour));
      continue;
    }
    const std::string& insert = inserts[below(std::size(inserts) - (step % 10 ? 2 : 0))];
    text.Replace(pos, static_cast<int>(length), insert);
    plain.Replace(line, column, length, insert);
  }

  const std::string flat = plain.Flat();
  ASSERT_EQ(text.Text(), flat);
  ASSERT_EQ(text.LineCount(), static_cast<int>(plain.lines.size()));
  for (int line = 0; line <= text.LineCount(); ++line)
    ASSERT_EQ(text.LineStart(line), plain.LineStart(line)) << line;
  for (int line = 0; line < text.LineCount(); ++line)
    ASSERT_EQ(text.LineColours(line), plain.colours[line]) << line;
  int line = 0;
  for (int pos = 0; pos < static_cast<int>(flat.size()); ++pos) {
    while (pos >= plain.LineStart(line + 1)) ++line;
    ASSERT_EQ(text.LineOfPosition(pos), line) << pos;
    ASSERT_EQ(text.At(pos), flat[pos]) << pos;
    int column = pos - plain.LineStart(line);
    char expected = column < static_cast<int>(plain.colours[line].size())
                        ? plain.colours[line][column]
                        : static_cast<char>(Colour::Default);
    ASSERT_EQ(static_cast<char>(text.ColourAt(pos)), expected) << pos;
  }
  EXPECT_EQ(*loaded.bytes, asLoaded);  // edits never write the bytes a line viewed
}

INSTANTIATE_TEST_SUITE_P(RichText, ScatteredEdits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Viewed" : "Copied"; });

// A snapshot shares the loaded bytes its unedited lines view, and those that its lines'
// histories begin from, so it reads right after the load's owner and the text have both
// let them go, and lets them go itself at the end.
TEST(RichText, ASnapshotKeepsTheBytesItsLinesView) {
  const std::vector<std::string> lines = {"0100 READ X", "0200 LOOP (0100)", "0300 END"};
  auto loaded = std::make_unique<LoadedBytes>(lines);
  const std::weak_ptr<const std::string> watch = loaded->bytes;
  RichText text;
  text.SetTextLines(TextLines(loaded->bytes, loaded->views));
  loaded.reset();  // the load's owner is gone, as after a command-line load
  const LineVersion asLoaded = text.TakeVersion(1);
  text.ReplaceInLine(1, 11, 4, "R1.");
  const LineVersion labelled = text.TakeVersion(1);
  text.ReplaceInLine(1, 5, 4, "REPEAT");
  text.SetColourInLine(0, 0, 4, Colour::Blue);
  const std::string before = text.Text();
  const std::string colours = text.LineColours(0);

  TextLines snapshot = text.CopyTextLines();
  const LoadedBytes other({"0100 WRITE Y"});
  text.SetTextLines(TextLines(other.bytes, other.views));  // reloaded
  ASSERT_FALSE(watch.expired());
  text.SetTextLines(std::move(snapshot));
  EXPECT_EQ(text.Text(), before);
  EXPECT_EQ(text.LineColours(0), colours);
  EXPECT_EQ(text.Line(2), "0300 END");
  EXPECT_EQ(text.LineAtVersion(1, asLoaded), "0200 LOOP (0100)");
  EXPECT_EQ(text.LineAtVersion(1, labelled), "0200 LOOP (R1.)");
  EXPECT_EQ(text.Line(1), "0200 REPEAT (R1.)");

  text.Clear();
  EXPECT_TRUE(watch.expired());
}

// Text taken from the line being edited reads as it stood before the edit, whether the
// edit fits the line's room or moves it.
TEST(RichText, TextTakenFromTheLineItselfReadsAsBeforeTheEdit) {
  struct Case {
    std::size_t column, length, from, count;
  };
  const Case cases[] = {{5, 0, 0, 4}, {5, 8, 9, 4}, {0, 4, 5, 8}, {13, 0, 0, 13}, {2, 3, 1, 3}};
  for (const Case& c : cases) {
    RichText text;
    text.SetLines({"0100 ABCDEFGH"});
    text.ReplaceInLine(0, 5, 0, std::string(20, 'x'));  // room to spare once they are gone again
    text.ReplaceInLine(0, 5, 20, "");
    std::string expected = "0100 ABCDEFGH";
    expected.replace(c.column, c.length, expected.substr(c.from, c.count));
    text.ReplaceInLine(0, static_cast<Position>(c.column), static_cast<Position>(c.length),
                       text.Line(0).substr(c.from, c.count));
    EXPECT_EQ(text.Line(0), expected) << c.column << " " << c.length << " " << c.from << " " << c.count;
  }
}

// A short line edited again and again takes room in proportion to the longest it was,
// not a copy per edit: it grows in room that doubles, and edits that fit stay in place.
struct ManyEditsCase {
  const char* name;
  int edits;
  bool growing;  // each edit adds a character; else they add and take away one in turn
  bool coloured;
};

class ManyEdits : public ::testing::TestWithParam<ManyEditsCase> {};

TEST_P(ManyEdits, TakeRoomInProportionToTheLine) {
  const ManyEditsCase& c = GetParam();
  const std::vector<std::string> lines(100, "0100 READ X (0200)");
  const LoadedBytes loaded(lines);
  RichText text;
  text.SetTextLines(TextLines(loaded.bytes, loaded.views));
  if (c.coloured) text.SetColourInLine(7, 0, 4, Colour::Blue);
  const std::size_t before = text.MemoryBytes();
  std::size_t longest = 0;
  for (int i = 0; i < c.edits; ++i) {
    if (c.growing || i % 2 == 0)
      text.ReplaceInLine(7, 12, 4, "R1.X");
    else
      text.ReplaceInLine(7, 12, 5, "0200");
    text.ReplaceInLine(7, 12, 0, c.growing || i % 2 == 0 ? "Y" : "");
    longest = std::max(longest, text.Line(7).size());
  }
  const std::size_t room = longest * (c.coloured ? 2 : 1);
  EXPECT_LE(text.MemoryBytes() - before, 8 * room + 4096) << longest;
  EXPECT_EQ(text.Line(8), lines[8]);
}

INSTANTIATE_TEST_SUITE_P(RichText, ManyEdits,
                         ::testing::Values(ManyEditsCase{"Growing", 2000, true, false},
                                           ManyEditsCase{"GrowingColoured", 2000, true, true},
                                           ManyEditsCase{"BackAndForth", 100000, false, false},
                                           ManyEditsCase{"BackAndForthColoured", 100000, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long line read whole between its edits is held once while in pieces: the room the
// read joined it into goes when the next edit puts it back into pieces.
TEST(RichText, ALongLineInPiecesIsHeldOnce) {
  const std::string line(200000, 'x');
  RichText text;
  text.SetLines({"0100 READ X", line});
  std::string expected = line;
  for (int edit = 0; edit < 4; ++edit) {
    text.ReplaceInLine(1, 1000 * edit, 1, "(R1.)");
    expected.replace(1000 * edit, 1, "(R1.)");
    EXPECT_LT(text.MemoryBytes(), expected.size() * 3 / 2) << edit;
    ASSERT_EQ(text.Line(1), expected) << edit;  // read whole: joined
  }
  EXPECT_EQ(text.Line(0), "0100 READ X");
}

// Each version taken reads back as the line stood then, whatever was edited after it:
// edits forward and backward along the line, a split of the line, and a version taken
// before the first edit.
TEST(RichText, EveryVersionTakenReadsBackAsTheLineStoodThen) {
  std::mt19937 random(7);
  RichText text;
  text.SetLines({"0100 (0001) (0002) (0003) X /* NOTE */", "0200 B"});
  std::vector<std::pair<LineVersion, std::string>> taken;
  taken.emplace_back(text.TakeVersion(0), text.Line(0));
  const std::string inserts[] = {"", "R1.", "LONGER-LABEL.", "#"};
  for (int step = 0; step < 300; ++step) {
    const auto length = static_cast<Position>(text.Line(0).size());
    const Position column = std::uniform_int_distribution<Position>(0, length)(random);
    const Position removed = std::uniform_int_distribution<Position>(0, std::min<Position>(4, length - column))(random);
    text.Replace(column, removed, inserts[step % 4]);
    if (step % 3 == 0) taken.emplace_back(text.TakeVersion(0), text.Line(0));
  }
  text.Replace(10, 1, "\r\n0110 ");  // the line splits: its head keeps the versions
  taken.emplace_back(text.TakeVersion(0), text.Line(0));
  text.Replace(0, 4, "0010");
  for (const auto& [version, expected] : taken) ASSERT_EQ(text.LineAtVersion(0, version), expected) << version;
  EXPECT_EQ(text.LineAtVersion(1, text.TakeVersion(1)), text.Line(1));
  EXPECT_EQ(text.LineAtVersion(2, 0), "0200 B");  // never edited
}

TEST(RichText, ForgottenVersionsReadAsTheCurrentText) {
  RichText text;
  text.SetLines({"0100 (0001)", "0200 (0001)"});
  LineVersion first = text.TakeVersion(0);
  LineVersion second = text.TakeVersion(1);
  text.Replace(6, 4, "R1.");
  text.Replace(text.LineStart(1) + 6, 4, "R1.");
  text.ForgetVersions(1);
  EXPECT_EQ(text.LineAtVersion(0, first), "0100 (0001)");
  EXPECT_EQ(text.LineAtVersion(1, second), "0200 (R1.)");
}

// A long line, once edited, is held in pieces until it is read whole. Driven through the
// same edits, a text that is read whole after each one (so that its line is never held in
// pieces for long) and a text read only now and then must agree on every character,
// colour and version, and both with the plain model: with colours set along the line,
// edits on another line, edits back along the line, removals again and again at one
// place and removals over the end of a piece in between, while pieces grow past their
// size and are cut.
TEST(RichText, EditsOfALongLineHeldInPiecesReadAsEditsMadeOneAtATime) {
  std::string refs = "0020";
  for (int i = 0; i < 1500; ++i) refs += " (0010)";
  refs += " /* NOTE";
  PlainText plain;
  plain.lines = {"0010 READ X", refs};
  RichText pieced, inPlace;
  for (RichText* text : {&pieced, &inPlace}) {
    text->SetLines(plain.lines);
    text->SetColour(text->LineStart(1), 4, Colour::Blue);
  }
  plain.colours = {std::string(11, char(Colour::Default)), std::string(refs.size(), char(Colour::Default))};
  plain.colours[1].replace(0, 4, 4, char(Colour::Blue));

  std::vector<std::pair<LineVersion, std::string>> versions;
  const std::string labels[] = {"R1.", "LONGER-LABEL-7.", "", "X"};
  std::size_t cursor = 0;
  auto edit = [&](int line, std::size_t column, std::size_t removed, const std::string& label) {
    for (RichText* text : {&pieced, &inPlace})
      text->ReplaceInLine(line, static_cast<Position>(column), static_cast<Position>(removed), label);
    plain.Replace(line, column, removed, label);
    inPlace.Line(line);  // read whole: the next edit finds nothing pieced
  };
  for (int step = 0;; ++step) {
    const std::size_t found = plain.lines[1].find("(0010", cursor);
    if (found == std::string::npos) break;
    const std::string& label = labels[step % 4];
    edit(1, found + 1, 4, label);
    cursor = found + 1 + label.size();
    if (step % 7 == 0) {
      versions.emplace_back(pieced.TakeVersion(1), plain.lines[1]);
      ASSERT_EQ(inPlace.TakeVersion(1), versions.back().first);
    }
    if (step % 23 == 0) {  // behind the last edit
      for (RichText* text : {&pieced, &inPlace}) text->SetColourInLine(1, static_cast<Position>(found), 2, Colour::Red);
      plain.colours[1].replace(found, 2, 2, char(Colour::Red));
    }
    if (step % 31 == 0) edit(0, 5, 0, "R1. ");
    // removals behind the last edit, again and again at one place, now and then at another
    if (step % 5 == 0 && found > 100) edit(1, 40, 1, "");
    if (step % 17 == 0 && found > 100) edit(1, 70, 2, "");
    if (step % 13 == 0 && found > 1100) edit(1, 1020, 9, "");  // over the end of the first piece
    if (step % 43 == 0) {  // back along the line: the first reference left
      const std::size_t first = plain.lines[1].find("(0010");
      if (first < found) edit(1, first + 1, 4, "B.");
    }
    if (step % 11 == 0) {  // reads of parts keep the pieces
      ASSERT_EQ(pieced.LineLength(1), static_cast<Position>(plain.lines[1].size()));
      ASSERT_EQ(pieced.LinePart(1, 0, 6), plain.lines[1].substr(0, 6));
      ASSERT_EQ(pieced.LinePart(1, 1000, 3000), plain.lines[1].substr(1000, 3000));
      const Position at = pieced.LineStart(1) + static_cast<Position>(found);
      ASSERT_EQ(pieced.At(at), plain.lines[1][found]);
      ASSERT_EQ(static_cast<char>(pieced.ColourAt(at)), plain.colours[1][found]);
    }
  }

  ASSERT_EQ(pieced.Text(), plain.Flat());
  ASSERT_EQ(inPlace.Text(), plain.Flat());
  EXPECT_EQ(pieced.LineColours(1), plain.colours[1]);
  EXPECT_EQ(inPlace.LineColours(1), plain.colours[1]);
  const std::string allDefault(pieced.Line(0).size(), char(Colour::Default));
  EXPECT_EQ(pieced.LineColours(0), allDefault);
  EXPECT_EQ(inPlace.LineColours(0), allDefault);
  EXPECT_EQ(pieced.LineStart(2), pieced.Length());
  for (const auto& [version, expected] : versions) {
    ASSERT_EQ(pieced.LineAtVersion(1, version), expected) << version;
    ASSERT_EQ(inPlace.LineAtVersion(1, version), expected) << version;
  }
}

}  // namespace
}  // namespace korvante
