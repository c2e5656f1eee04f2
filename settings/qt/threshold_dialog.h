// ThresholdDialog: the threshold dialog. It explains the line-length warning and lets the user
// change LineLengthThreshold for the rest of the run.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvante {

class UpDown;

class ThresholdDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows threshold in the threshold field as it is, even outside the arrows' range,
  // focused and selected.
  ThresholdDialog(QWidget* owner, int& threshold);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Blue as it reads on the palette's background.
  void ShowExplanationInBlue();
  // OK: stores the field's value in threshold and closes the dialog. Closing it
  // any other way keeps the old value.
  void OkButtonClick();

  int& threshold_;
  QPlainTextEdit* explanation_;
  QLineEdit* thresholdEdit_;
  UpDown* thresholdArrows_;
  QPushButton* okButton_;
  QLabel* thresholdLabel_;
};

// File > Threshold: runs a new threshold dialog, owned by owner, modally.
void FileThresholdClick(QWidget* owner, int& threshold);

}  // namespace korvante
