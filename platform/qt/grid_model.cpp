// The reference grid's table model.
#include "platform/qt/grid_model.h"

namespace korvante {

namespace {

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

const std::string& Cell(const GridRow& row, int column) {
  return column == 0 ? row.label : row.code;
}

}  // namespace

// Grid row 0 holds the column headings and is not counted: a grid of 5 rows gives 4 model rows.
GridModel::GridModel(const StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.RowCount() - 1) {}

// A valid parent is a cell, and cells in a table have no children.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // Skips the heading row: model row 0 is grid row 1.
  int row = index.row() + 1;
  // The tool tip shows a cell whole where the column is too narrow for its line.
  const bool shown = role == Qt::DisplayRole || role == Qt::ToolTipRole;
  if (!shown || !index.isValid() || row >= grid_.RowCount()) return {};
  return Latin1(Cell(grid_.Row(row), index.column()));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 1)
    return {};
  return Latin1(Cell(grid_.Row(0), section));
}

// rows_ is the count the views were last told. A different count needs a full reset, which loses
// selections; with the same count only the contents are announced as changed, and selections stay.
void GridModel::Refresh() {
  if (grid_.RowCount() - 1 != rows_) {
    beginResetModel();
    rows_ = grid_.RowCount() - 1;
    endResetModel();
    return;
  }
  // With no rows there is no valid index to announce, but the headings may still have changed.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

}  // namespace korvante
