// The window's program entry: Qt's options go to Qt, the other words are one start-up path.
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
  // Qt reads only its own options, which the command line picks out: the other words are
  // the start-up path.
  korvante::WindowCommandLine line = korvante::ReadWindowCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.action == korvante::WindowCommandLine::Action::Print) {
    std::cout << line.text << std::flush;
    return 0;
  }
  if (line.action == korvante::WindowCommandLine::Action::Refuse) {
    std::cerr << line.text << std::flush;
    return 2;
  }
  std::vector<char*> qtArguments = {argv[0]};
  for (auto& word : line.qtWords) qtArguments.push_back(word.data());
  qtArguments.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size()) - 1;
  QApplication app(qtArgc, qtArguments.data());
  korvante::IdentifyToTheDesktop();
  try {
    korvante::QtDialogs dialogs;
    korvante::MainWindow form(korvante::StartupFileFromArguments(line.pathWords), dialogs);
    korvante::PlaceMainWindow(form, QGuiApplication::primaryScreen()->availableGeometry());
    form.show();
    return app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(error.what()));
    return 0;
  }
}
