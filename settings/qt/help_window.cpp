// The help window over the help document in the program's resources.
#include "settings/qt/help_window.h"

#include <QEvent>
#include <QPalette>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/readable_colour.h"
#include "platform/qt/screen_room.h"
#include "platform/version.h"

// The help document lives in a static library, so its resource is registered by hand;
// the macro must stand outside every namespace.
static void RegisterHelpResource() { Q_INIT_RESOURCE(korvante_help); }

namespace korvante {

namespace {

// from moved share of the way towards to.
QColor Towards(const QColor& from, const QColor& to, double share) {
  auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// The page in the palette's colours: code samples and table headings stand on its
// background shaded a little towards its text, links in its link colour as it reads there.
QString PageStyle(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  return QString("pre { background-color: %1; } th { background-color: %2; } a { color: %3; }")
      .arg(Towards(base, text, 0.06).name(), Towards(base, text, 0.12).name(),
           ReadableOn(palette.color(QPalette::Link), base).name());
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
  static const bool registered = (RegisterHelpResource(), true);
  (void)registered;

  setObjectName("HelpWindow");
  setWindowTitle(QString("Korvante %1 Help").arg(kVersion));
  resize(QSize(760, 600).boundedTo(ScreenRoom(owner)));
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(false);
  browser_->document()->setDefaultStyleSheet(PageStyle(browser_->palette()));
  browser_->setSource(QUrl("qrc:/help/korvante.html"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}

void HelpWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::PaletteChange) return;
  const QString style = PageStyle(palette());
  if (browser_->document()->defaultStyleSheet() == style) return;
  browser_->document()->setDefaultStyleSheet(style);
  browser_->reload();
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
