// widgets/table.h — a read-only grid of text cells under a header row, in
// columns of equal width.
#pragma once

#include <string>
#include <vector>

#include "widgets/widget.h"

namespace orvalume::widgets {

class Table : public Widget {
public:
    // 520 x 240, radius 10, not focusable, no input behaviour.
    Table(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows);

    void paint_self(graphics::Renderer& renderer) override;
    // Shows none of its children.
    Children painted_children() const override { return {}; }

    const std::vector<std::string>& headers() const { return headers_; }
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    int row_height() const { return row_height_; }
    int header_height() const { return header_height_; }
    void set_headers(std::vector<std::string> headers) { headers_ = std::move(headers); }
    void set_rows(std::vector<std::vector<std::string>> rows) { rows_ = std::move(rows); }
    // max(1, number of headers): a table without headers has one column.
    int column_count() const;
    // (width - 2 * padding) / columns, truncated toward zero.
    int column_width() const;

private:
    std::vector<std::string> headers_;
    std::vector<std::vector<std::string>> rows_;
    int row_height_ = 24;
    int header_height_ = 28;
};

}  // namespace orvalume::widgets
