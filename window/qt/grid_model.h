// GridModel: the reference grid as a table model. It reads a StringGrid it does not own,
// and the RichText whose lines the Source Code cells show:
// the grid's row 0 is the heading, its rows 1.. are the model's rows 0.., and the row
// count is the one last reported, so the view never sees rows it was not told about.
#pragma once

#include <QAbstractTableModel>

#include "model/string_grid.h"

namespace korvante {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  GridModel(const StringGrid& grid, const RichText& text, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Tells the view that the grid may have changed: a new row count resets the model;
  // otherwise every cell and the heading are read again (the view repaints only what
  // it shows).
  void Refresh();
  // The statement row the open label editor will label, shown in bold; -1 for none.
  void SetEditedRow(int row) { editedRow_ = row; }

 private:
  const StringGrid& grid_;
  const RichText& text_;
  int rows_;
  int editedRow_ = -1;
};

}  // namespace korvante
