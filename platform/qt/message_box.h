// Message boxes that can be read: a short text in an ordinary message box, wide enough
// for its title; a long one (a long list of line numbers, the labels of a large source)
// in a dialog of its own that fits the screen, whose text scrolls and can be copied.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QPlainTextEdit;

namespace korvante {

// Too long for an ordinary message box: many lines, or a line too long to read at once.
bool IsLongMessage(const QString& text);

// Shows text under caption, modally over owner, with an OK button: in an ordinary box,
// or in the long message's dialog when it is long or a line of it is wider than half the
// screen.
void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text);

// Asks text under caption with OK and Cancel; true for OK.
bool AskOkCancel(QWidget* owner, const QString& caption, const QString& text);
// Asks text under caption with Save (the default), Discard and Cancel (Esc); the button
// chosen.
QMessageBox::StandardButton AskSaveDiscardCancel(QWidget* owner, const QString& caption, const QString& text);
// Asks text under caption with Yes and No; true for Yes.
bool AskYesNo(QWidget* owner, const QString& caption, const QString& text);

// The long message's dialog: the whole text, read-only, wrapped anywhere it has to be,
// with Copy (the whole text to the clipboard) and OK.
class LongMessageDialog : public QDialog {
  Q_OBJECT

 public:
  LongMessageDialog(QWidget* owner, const QString& caption, const QString& text);

 private:
  QPlainTextEdit* text_;
};

}  // namespace korvante
