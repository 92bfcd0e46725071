/*
 * Sets up and fills the IQ calibration list. SetUpIqTableView fixes the columns, headings, row
 * height and selection once. ShowIqTable then matches the row count to the table's used points and
 * writes their values, creating cells only where none exist. Because of this it can be called
 * again after every table change. The header class paints past the last column so the heading runs
 * the full width.
 */
#include "window/iq_table_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <array>

#include "storage/iq_cell_edit.h"

namespace vemo {

namespace {

struct IqColumnLook {
    const char* heading;
    int width;
    Qt::Alignment alignment;
};

// Indexed by column number, and NewCell looks up alignment here. Column 0 has no heading and width
// 0, so it is present but never seen.
constexpr std::array<IqColumnLook, 4> kColumns = {{
    {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
    {"Freq.", 66, Qt::AlignCenter},
    {"dAmp", 66, Qt::AlignCenter},
    {"dPhi", 68, Qt::AlignCenter},
}};

// Rows as tight as a list's: the text and a little room.
constexpr int kRowPadding = 4;

// A header drawn across the whole list, as the platform's list views draw theirs: the room
// right of the last column shows as one more empty heading, not as bare background.
class SpanningHeader final : public QHeaderView {
public:
    explicit SpanningHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        // This is where the last section ends in viewport coordinates, after the scroll offset is
        // taken off. When the sections already fill the viewport, nothing more is drawn.
        const int end = length() - offset();
        if (end >= viewport()->width()) {
            return;
        }
        QPainter painter(viewport());
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
        // The section number one past the last real one, with position End, so the style draws the
        // filler as a trailing heading.
        option.section = count();
        option.position = QStyleOptionHeader::End;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
};

QTableWidgetItem* NewCell(int column) {
    auto* cell = new QTableWidgetItem;
    // Without Qt::ItemIsEditable the list's own editor never opens on a cell.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setTextAlignment(kColumns[static_cast<std::size_t>(column)].alignment);
    const bool frequency = column == kIqColumnFrequency;
    cell->setForeground(frequency ? kIqFrequencyText : kIqCorrectionText);
    cell->setBackground(frequency ? kIqFrequencyBackground : kIqCorrectionBackground);
    return cell;
}

}  // namespace

void SetUpIqTableView(QTableWidget& list) {
    list.setHorizontalHeader(new SpanningHeader(&list));
    list.setColumnCount(static_cast<int>(kColumns.size()));
    QHeaderView& header = *list.horizontalHeader();
    // A minimum section size of zero lets column 0 be truly 0 pixels wide. Stretching is off so
    // the SpanningHeader paints the remaining room.
    header.setMinimumSectionSize(0);
    header.setStretchLastSection(false);
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        auto* heading = new QTableWidgetItem(QString::fromLatin1(kColumns[column].heading));
        heading->setTextAlignment(kColumns[column].alignment);
        list.setHorizontalHeaderItem(static_cast<int>(column), heading);
        list.setColumnWidth(static_cast<int>(column), kColumns[column].width);
    }
    list.verticalHeader()->hide();
    list.verticalHeader()->setMinimumSectionSize(0);
    // Rows are the font's height plus kRowPadding; for example, a 13-pixel font gives 17-pixel
    // rows.
    list.verticalHeader()->setDefaultSectionSize(list.fontMetrics().height() + kRowPadding);
    list.setShowGrid(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ShowIqTable(QTableWidget& list, const IqTable& table) {
    const std::span<const IqPoint> rows = table.Used();
    // Shrinking drops surplus rows along with their cells, and added rows start without cells,
    // which the loop creates.
    list.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        const IqPoint& point = rows[static_cast<std::size_t>(row)];
        const std::array<QString, 4> texts = {QString(), QString::number(point.frequency),
                                              QString::number(point.dAmp),
                                              QString::number(point.dPhi)};
        for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
            QTableWidgetItem* cell = list.item(row, column);
            if (cell == nullptr) {
                cell = NewCell(column);
                list.setItem(row, column, cell);
            }
            cell->setText(texts[static_cast<std::size_t>(column)]);
        }
    }
}

}  // namespace vemo
