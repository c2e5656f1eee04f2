// The reference grid's table model.
#include "window/qt/grid_model.h"

#include <QFont>

namespace korvante {

namespace {

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

GridModel::GridModel(const StringGrid& grid, const RichText& text, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), text_(text), rows_(grid.RowCount() - 1) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  int row = index.row() + 1;
  if (role == Qt::FontRole && index.isValid() && row == editedRow_) {
    QFont bold;  // resolved against the grid's own font: only the weight differs
    bold.setBold(true);
    return bold;
  }
  // The tool tip shows a cell whole where the column is too narrow for its line.
  const bool shown = role == Qt::DisplayRole || role == Qt::ToolTipRole;
  if (!shown || !index.isValid() || row >= grid_.RowCount()) return {};
  if (index.column() == 0) return Latin1(grid_.Row(row).label);
  return Latin1(CodeText(grid_, text_, row));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 1)
    return {};
  return Latin1(section == 0 ? grid_.Row(0).label : grid_.HeadingCode());
}

void GridModel::Refresh() {
  if (grid_.RowCount() - 1 != rows_) {
    beginResetModel();
    rows_ = grid_.RowCount() - 1;
    endResetModel();
    return;
  }
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 1), {Qt::DisplayRole, Qt::FontRole});
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

}  // namespace korvante
