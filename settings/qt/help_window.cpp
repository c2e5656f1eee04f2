// The help window over the help document in the program's resources.
#include "settings/qt/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/version.h"

// The help document lives in a static library, so its resource is registered by hand;
// the macro must stand outside every namespace.
static void RegisterHelpResource() { Q_INIT_RESOURCE(korvante_help); }

namespace korvante {

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
  static const bool registered = (RegisterHelpResource(), true);
  (void)registered;

  setObjectName("HelpWindow");
  setWindowTitle(QString("Korvante %1 Help").arg(kVersion));
  resize(760, 600);
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(false);
  browser_->setSource(QUrl("qrc:/help/korvante.html"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}

void ShowHelp(QWidget* owner) {
  auto* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr;
  if (!window) {
    window = new HelpWindow(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace korvante
