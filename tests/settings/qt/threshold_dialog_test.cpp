/*
 * Drives the modal threshold dialog through real clicks and key presses, and checks what ends up
 * in the workspace. RunThresholdDialog queues the test's action, opens the dialog and lets the
 * action run inside the dialog's own event loop. A value reaches the workspace through OK or
 * Enter; other ways of closing leave it at what it was. Widgets are looked up by object name, so
 * those names are part of what the tests rely on.
 */
#include "settings/qt/threshold_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qt/contrast.h"
#include "qt/palettes.h"
#include "settings/qt/up_down.h"
#include "window/workspace.h"

namespace korvante {
namespace {

// Runs File > Threshold and, once the modal dialog is up, lets act drive it. Returns
// whether act closed the dialog; one it left open is closed with its close box.
bool RunThresholdDialog(Workspace& ws, const std::function<void(ThresholdDialog&)>& act) {
  QWidget owner;
  bool closedByAct = false;
  bool ran = false;
  // Queued before the dialog opens, because the call below does not return until the dialog
  // closes. The timer fires once the modal loop is running.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ThresholdDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    ran = true;
    act(*dialog);
    // Read before the helper closes the dialog itself, so the result tells what the action did and
    // not the clean-up.
    closedByAct = !dialog->isVisible();
    // A dialog left open would keep the modal loop running and the test would hang.
    if (!closedByAct) dialog->close();
  });
  FileThresholdClick(&owner, ws.conversion.lineLengthThreshold);
  EXPECT_TRUE(ran) << "the threshold dialog did not open modally";
  return closedByAct;
}

// Gives null if the field is renamed in the dialog, and the callers use the result without a
// check.
QLineEdit* ThresholdEdit(ThresholdDialog& dialog) { return dialog.findChild<QLineEdit*>("thresholdEdit"); }
QPushButton* OkButton(ThresholdDialog& dialog) { return dialog.findChild<QPushButton*>("okButton"); }

// Cleared first, since key clicks insert at the cursor: typing 60 into a field showing 77 could
// give 7760. The keys go straight to the field, whichever widget has the focus.
void TypeThreshold(ThresholdDialog& dialog, const QString& text) {
  ThresholdEdit(dialog)->clear();
  QTest::keyClicks(ThresholdEdit(dialog), text);
}

TEST(ThresholdDialog, OpensWithItsTextsAndTheCurrentThreshold) {
  Workspace ws;
  RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "ThresholdDialog");
    EXPECT_EQ(dialog.windowTitle(), "Alter line length warning threshold");
    EXPECT_EQ(dialog.size(), QSize(366, 189));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(ThresholdEdit(dialog)->text(), "77");

    auto* memo = dialog.findChild<QPlainTextEdit*>("explanation");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(memo->toPlainText(),
              "A warning message is triggered if conversion of a referback \n"
              "to a label causes the length of a Natural statement to \n"
              "exceed the line length warning threshold. It is a good idea to \n"
              "keep source statement length within reasonable bounds, \n"
              "otherwise information can be lost when transferring the code \n"
              "back to the Natural platform.\n"
              "You can alter the current threshold value here.");
    EXPECT_EQ(dialog.findChild<QLabel*>("thresholdLabel")->text(), "Current threshold :");
    EXPECT_EQ(OkButton(dialog)->text(), "OK");
    EXPECT_TRUE(OkButton(dialog)->isDefault());
  });
  // The action left the dialog open, so the helper used the close box, and the value stays at its
  // default of 77.
  EXPECT_EQ(ws.conversion.lineLengthThreshold, 77);
}

TEST(ThresholdDialog, ItsSevenLinesReadAsSevenLinesWithoutScrolling) {
  Workspace ws;
  RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    EXPECT_EQ(dialog.size(), QSize(366, 189));
    auto* memo = dialog.findChild<QPlainTextEdit*>("explanation");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(QRect(QPoint(), dialog.size()).contains(memo->geometry()));
    QTextDocument* text = memo->document();
    ASSERT_EQ(text->blockCount(), 7);
    for (QTextBlock line = text->begin(); line.isValid(); line = line.next()) {
      // One layout line for each block means that no line was wrapped.
      EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
      // Every line within the box's visible width.
      EXPECT_LE(line.layout()->lineAt(0).naturalTextWidth() + text->documentMargin(),
                memo->viewport()->width())
          << line.text().toStdString();
    }
    // A scroll bar with a maximum of zero has nowhere to go, so the whole text is in view.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
    // Keeps the text from being made to fit by shrinking it until it cannot be read.
    EXPECT_GE(memo->font().pixelSize(), 8);  // still readable
  });
}

TEST(ThresholdDialog, ShowsAThresholdOutsideTheArrowsRangeAsItIs) {
  // One value lies below the arrows' range of 50 to 999 and one above it. Opening the dialog must
  // neither clamp what is shown nor write a clamped value back.
  for (int threshold : {31, 5000}) {
    Workspace ws;
    ws.conversion.lineLengthThreshold = threshold;
    RunThresholdDialog(ws, [&](ThresholdDialog& dialog) {
      EXPECT_EQ(ThresholdEdit(dialog)->text(), QString::number(threshold));
    });
    EXPECT_EQ(ws.conversion.lineLengthThreshold, threshold);
  }
}

struct TypedCase {
  const char* typed;
  int stored;
};

std::ostream& operator<<(std::ostream& out, const TypedCase& c) {
  return out << '"' << c.typed << '"';
}

class ThresholdDialogOk : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ThresholdDialogOk, StoresTheTypedValueAndCloses) {
  Workspace ws;
  bool closed = RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    TypeThreshold(dialog, GetParam().typed);
    QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(ws.conversion.lineLengthThreshold, GetParam().stored);
}

// Typed numbers have a lower bound of 50 but are not held to the arrows' upper bound: 20 becomes
// 50, while 1200 is stored as it is. Text that is no number, the empty one included, also gives
// 50.
INSTANTIATE_TEST_SUITE_P(Table, ThresholdDialogOk,
                         ::testing::ValuesIn(std::vector<TypedCase>{
                             {"20", 50}, {"1200", 1200}, {"", 50}, {"abc", 50}, {"60", 60}}));

// What the user types goes where the keyboard is: the dialog opens on the field with its
// number selected, so typing a new number and Enter sets it.
TEST(ThresholdDialog, OpensOnTheFieldWithItsNumberSelectedSoTypingReplacesIt) {
  Workspace ws;
  bool closed = RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    // No widget has the focus until the window is active, so the checks wait for that. A failed
    // ASSERT leaves only this lambda; the helper then closes the dialog and the test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, ThresholdEdit(dialog));
    EXPECT_EQ(ThresholdEdit(dialog)->selectedText(), "77");
    QTest::keyClicks(focused, "60");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(ws.conversion.lineLengthThreshold, 60);
}

// The explanation is blue as it is on a light palette; on a dark one a lighter blue that
// stands out 4.5:1 from the background the box paints.
TEST(ThresholdDialog, ItsBlueTextReadsWellOnALightAndADarkPalette) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ApplicationPalette palette(dark ? DarkPalette() : LightPalette());
    Workspace ws;
    RunThresholdDialog(ws, [dark](ThresholdDialog& dialog) {
      auto* memo = dialog.findChild<QPlainTextEdit*>("explanation");
      ASSERT_NE(memo, nullptr);
      const QImage shown = memo->viewport()->grab().toImage();
      // Taken near the bottom right corner, away from the text, to get the background as painted.
      const QColor background = shown.pixelColor(shown.width() - 3, shown.height() - 3);
      EXPECT_EQ(background, memo->palette().color(QPalette::Base));
      const QColor text = memo->palette().color(QPalette::Text);
      // Hue runs from 0 to 1, so the tolerance is about 3.6 degrees: the text must stay blue, but
      // its lightness may differ.
      EXPECT_NEAR(text.hslHueF(), QColor(Qt::blue).hslHueF(), 0.01) << text.name().toStdString();
      if (dark)
        EXPECT_GE(WcagContrast(text, background), 4.5) << text.name().toStdString();
      else
        EXPECT_EQ(text, QColor(Qt::blue));
    });
  }
}

TEST(ThresholdDialog, EnterPressesOk) {
  Workspace ws;
  bool closed = RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    TypeThreshold(dialog, "88");
    // Return goes to the field and not to the button, so it works through OK being the default
    // button.
    QTest::keyClick(ThresholdEdit(dialog), Qt::Key_Return);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(ws.conversion.lineLengthThreshold, 88);
}

TEST(ThresholdDialog, ClosingAnyOtherWayKeepsTheValue) {
  const std::vector<std::pair<const char*, std::function<void(ThresholdDialog&)>>> closes = {
      {"close box", [](ThresholdDialog& dialog) { dialog.close(); }},
      {"Escape", [](ThresholdDialog& dialog) { QTest::keyClick(ThresholdEdit(dialog), Qt::Key_Escape); }},
  };
  for (const auto& [how, close] : closes) {
    Workspace ws;
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by name.
    bool closed = RunThresholdDialog(ws, [&, &close = close](ThresholdDialog& dialog) {
      // 120 would be accepted by OK, so finding 77 afterwards shows that the typed number was
      // dropped and not merely rejected.
      TypeThreshold(dialog, "120");
      close(dialog);
    });
    EXPECT_TRUE(closed) << how;
    EXPECT_EQ(ws.conversion.lineLengthThreshold, 77) << how;
  }
}

TEST(ThresholdDialog, ArrowsStepBetweenFiftyAndNineHundredNinetyNine) {
  struct StepCase {
    int threshold;
    std::vector<int> steps;
    const char* shown;
  };
  // The ends hold: from 998 two steps up give 999, and from 51 two steps down give 50. A start
  // outside the range is first brought to the nearer end and then stepped, so 5000 goes to 999 and
  // then 998, while 20 goes to 50 and stays there.
  const std::vector<StepCase> cases = {
      {77, {1}, "78"}, {77, {-1, -1}, "75"}, {998, {1, 1}, "999"}, {51, {-1, -1}, "50"},
      {20, {-1}, "50"}, {5000, {-1}, "998"},
  };
  for (const StepCase& c : cases) {
    Workspace ws;
    ws.conversion.lineLengthThreshold = c.threshold;
    RunThresholdDialog(ws, [&](ThresholdDialog& dialog) {
      auto* upDown = dialog.findChild<UpDown*>("thresholdArrows");
      ASSERT_NE(upDown, nullptr);
      for (int step : c.steps)
        QTest::mouseClick(step > 0 ? upDown->UpArrow() : upDown->DownArrow(), Qt::LeftButton);
      EXPECT_EQ(ThresholdEdit(dialog)->text(), c.shown) << "from " << c.threshold;
      QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
    });
    // The number shown after the arrow clicks is also the one OK stores.
    EXPECT_EQ(ws.conversion.lineLengthThreshold, QString(c.shown).toInt());
  }
}

TEST(ThresholdDialog, ArrowsAndArrowKeysStartFromTheTypedNumber) {
  Workspace ws;
  RunThresholdDialog(ws, [](ThresholdDialog& dialog) {
    auto* upDown = dialog.findChild<UpDown*>("thresholdArrows");
    TypeThreshold(dialog, "300");
    QTest::mouseClick(upDown->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(ThresholdEdit(dialog)->text(), "301");
    // The arrow keys share their position with the arrow buttons: from 301, two presses give 299.
    QTest::keyClick(ThresholdEdit(dialog), Qt::Key_Down);
    QTest::keyClick(ThresholdEdit(dialog), Qt::Key_Down);
    EXPECT_EQ(ThresholdEdit(dialog)->text(), "299");
    TypeThreshold(dialog, "abc");  // no number: the arrows go on from where they were
    QTest::keyClick(ThresholdEdit(dialog), Qt::Key_Up);
    // The last valid number was 299, so one step up from there gives 300.
    EXPECT_EQ(ThresholdEdit(dialog)->text(), "300");
    dialog.close();
  });
  EXPECT_EQ(ws.conversion.lineLengthThreshold, 77);
}

}  // namespace
}  // namespace korvante
