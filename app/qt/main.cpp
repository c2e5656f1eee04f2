// The window's program entry: the words after the program's name are one start-up path.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/main_window_commands.h"
#include "app/qt/desktop_identity.h"
#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "app/window_command_line.h"
#include "window/qt/qt_dialogs.h"

int main(int argc, char** argv) {
  // Qt is not given the arguments to read its own options from: apart from --help and
  // --version alone, the words are the start-up path.
  std::vector<std::string> words(argv + 1, argv + argc);
  if (auto information = korvante::InformationAsked(words)) {
    std::cout << *information << std::flush;
    return 0;
  }
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  korvante::IdentifyToTheDesktop();
  try {
    korvante::QtDialogs dialogs;
    korvante::MainWindow form(korvante::StartupFileFromArguments(words), dialogs);
    korvante::PlaceMainWindow(form, QGuiApplication::primaryScreen()->availableGeometry());
    form.show();
    return app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(error.what()));
    return 0;
  }
}
