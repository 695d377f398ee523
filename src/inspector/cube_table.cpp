// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/cube_table.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace inspector {

namespace {

// Builds a grid of labels and presents it to screen readers as one table. The constructor installs
// a factory, then creates the labels; when Qt asks for an interface, the factory wraps the table
// itself, or finds a label's place by comparing its pointer with those the table holds. Table and
// cell interfaces reach each other through Qt's own lookup, so they hand out the same cached
// objects a reader gets by asking directly.
QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The table itself: its cells are the labels, found by where they stand in it.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(CubeTable* table) : QAccessibleWidget(table, QAccessible::Table) {}

    // The caller gets a bare void pointer, and with two bases the table interface lies at its own
    // address: the cast to that exact base must come first.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A name set on the widget wins; without one the table is called what its caption shows.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return table()->caption()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        // CubeTable::cell indexes its arrays unchecked, so the range is tested here. Headings are
        // not counted: row 1, column 2 is the f of the third cube.
        if (row < 0 || row >= CubeTable::kRows || column < 0 || column >= CubeTable::kCubes)
            return nullptr;
        return Of(table()->cell(row, column));
    }
    QAccessibleInterface* caption() const override { return Of(table()->caption()); }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        // The heading's spoken name, "Würfel 3" for column 2, not the bare "3" it shows.
        return column >= 0 && column < CubeTable::kCubes
                   ? table()->cubeHeading(column)->accessibleName()
                   : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < CubeTable::kRows ? table()->rowHeading(row)->text() : QString();
    }
    int columnCount() const override { return CubeTable::kCubes; }
    int rowCount() const override { return CubeTable::kRows; }
    // Nothing in it can be chosen.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cast holds because the constructor accepts nothing but a CubeTable.
    CubeTable* table() const { return static_cast<CubeTable*>(widget()); }
};

// A label of the table: a cell, a heading or the caption, read by its text unless it has a
// name of its own (a cube's heading shows "1" and is called "Würfel 1").
class LabelAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    // A heading has -1 for the direction it does not stand in: a row heading has no column, a
    // cube's heading no row.
    LabelAccessible(QLabel* label, CubeTable* table, QAccessible::Role role, int row, int column)
        : QAccessibleWidget(label, role), table_(table), row_(row), column_(column) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Headings must not offer the cell interface: their -1 would reach the unchecked arrays
        // through columnHeaderCells or rowHeaderCells.
        if (type == QAccessible::TableCellInterface && role() == QAccessible::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        // Read from the label at each call, so a cell's name follows its number without being set
        // again.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // For the cell at row 1, column 2 this is the heading "3", and rowHeaderCells gives "f".
        return {Of(table_->cubeHeading(column_))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {Of(table_->rowHeading(row_))};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Of(table_); }

private:
    CubeTable* table_;
    int row_;
    int column_;
};

QAccessibleInterface* CubeTableAccess(const QString& /*key*/, QObject* object) {
    if (auto* table = qobject_cast<CubeTable*>(object))
        return new TableAccessible(table);
    // Only a label whose direct parent is the table counts; moved into a container inside it, a
    // label would lose its place and role.
    auto* label = qobject_cast<QLabel*>(object);
    auto* table = label != nullptr ? qobject_cast<CubeTable*>(label->parent()) : nullptr;
    if (table == nullptr)
        return nullptr;
    // Heading and cells of each row first, then the cubes' headings. The position found is fixed
    // in the interface, so a label must not change places afterwards.
    for (int row = 0; row < CubeTable::kRows; ++row) {
        if (label == table->rowHeading(row))
            return new LabelAccessible(label, table, QAccessible::RowHeader, row, -1);
        for (int cube = 0; cube < CubeTable::kCubes; ++cube)
            if (label == table->cell(row, cube))
                return new LabelAccessible(label, table, QAccessible::Cell, row, cube);
    }
    for (int cube = 0; cube < CubeTable::kCubes; ++cube)
        if (label == table->cubeHeading(cube))
            return new LabelAccessible(label, table, QAccessible::ColumnHeader, -1, cube);
    return nullptr; // the caption reads as any label
}

} // namespace

CubeTable::CubeTable(QWidget* parent) : QWidget(parent) {
    // Runs once for the whole program, as a second installation would only add the same factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(CubeTableAccess);
        return true;
    }();
    (void)installed;
    // Every label in its place before anything asks a reader's interface for it.
    caption_ = new QLabel(this);
    // The loops store through references into the arrays. Each label is a child of the table,
    // which deletes it and is the parent the factory looks for.
    for (std::size_t row = 0; row < kRows; ++row) {
        rowHeadings_[row] = new QLabel(this);
        for (QLabel*& cell : cells_[row])
            cell = new QLabel(this);
    }
    for (QLabel*& heading : cubeHeadings_)
        heading = new QLabel(this);
    // Texts come after all pointers are stored, since setting one can make Qt announce a changed
    // name.
    caption_->setText(QStringLiteral("Würfel (beide Reihen)"));
    rowHeadings_[0]->setText(QStringLiteral("z"));
    rowHeadings_[1]->setText(QStringLiteral("f"));
    // Cubes are counted from 0 in the arrays and from 1 for the reader: index 0 shows "1", index 6
    // shows "7".
    for (int cube = 0; cube < kCubes; ++cube) {
        QLabel* number = cubeHeading(cube);
        number->setText(QString::number(cube + 1));
        number->setAlignment(Qt::AlignRight);
        number->setAccessibleName(QStringLiteral("Würfel %1").arg(cube + 1));
        for (int row = 0; row < kRows; ++row)
            cell(row, cube)->setAlignment(Qt::AlignRight);
    }
}

} // namespace inspector
