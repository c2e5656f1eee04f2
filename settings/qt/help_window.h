// The help window: the user's guide, compiled into the program, shown without a network,
// in the palette's colours and no larger than the screen.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace korvante {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);
  QTextBrowser* Browser() const { return browser_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QTextBrowser* browser_;
};

// The Help command: opens the help window beside owner, or brings back the one that is
// already open.
void ShowHelp(QWidget* owner);

}  // namespace korvante
