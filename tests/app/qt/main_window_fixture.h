// MainWindowTest: a fixture that runs the real main window offscreen with scripted dialogs,
// with helpers that find its controls and read them as a person would.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/qt/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

// Failures name QStrings by their text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace korvante {

// Scripted dialogs that let a test act whenever a command lets pending events through.
class WindowDialogs : public ScriptedDialogs {
 public:
  std::function<void()> onPendingEvents;

  void ProcessPendingEvents() override {
    ScriptedDialogs::ProcessPendingEvents();
    if (onPendingEvents) onPendingEvents();
  }
};

class MainWindowTest : public ::testing::Test {
 protected:
  // The window of a run with startupFile, shown, after its start-up sequence.
  MainWindow& Start(const std::string& startupFile = "") {
    form_ = std::make_unique<MainWindow>(startupFile, dialogs_);
    form_->resize(1000, 700);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();  // the start-up sequence follows the show
    return *form_;
  }

  template <class T>
  T* Child(const char* name) const {
    T* child = form_->findChild<T*>(name);
    if (!child) ADD_FAILURE() << "no " << name;
    return child;
  }
  QPushButton* Button(const char* name) const { return Child<QPushButton>(name); }
  QAction* Entry(const char* name) const { return Child<QAction>(name); }
  QMenu* Menu(const char* name) const { return Child<QMenu>(name); }
  QPlainTextEdit* View() const { return Child<QPlainTextEdit>("SourceRE"); }
  QTableView* Grid() const { return Child<QTableView>("RefGrid"); }
  bool Shown(QWidget* control) const { return control->isVisibleTo(form_.get()); }

  // The grid as a person reads it: the heading, then each row's two cells.
  std::vector<std::vector<QString>> GridTexts() const {
    QAbstractItemModel* model = Grid()->model();
    std::vector<std::vector<QString>> rows{{model->headerData(0, Qt::Horizontal).toString(),
                                            model->headerData(1, Qt::Horizontal).toString()}};
    for (int r = 0; r < model->rowCount(); ++r)
      rows.push_back({model->index(r, 0).data().toString(), model->index(r, 1).data().toString()});
    return rows;
  }

  // The centre of a cell of the grid's view (row 0 is its first data row).
  QPoint CellCentre(int row, int column = 1) const {
    return Grid()->visualRect(Grid()->model()->index(row, column)).center();
  }

  void OpenFileMenu() const { emit Menu("FileMenu")->aboutToShow(); }

  void LoadThroughDialog(const std::string& path) {
    dialogs_.fileAnswers.push_back(path);
    Button("LoadButton")->click();
  }

  TempDir dir_;
  WindowDialogs dialogs_;
  std::unique_ptr<MainWindow> form_;
};

}  // namespace korvante
