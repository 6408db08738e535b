// layout_flex.cpp — FlexLayout placement tables: column, row and grid under
// every justify and align value, margins, Stretch, values outside the enums,
// odd and negative remainders, oversized paddings and overflowing inputs.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "layout/flex_layout.h"
#include "widgets/container.h"

namespace {

using orvalume::layout::FlexLayout;
using orvalume::widgets::Container;
using orvalume::widgets::Widget;
using Mode = Container::LayoutMode;
using Align = Container::Align;
using Justify = Container::Justify;

// A Widget with nothing added to it. The layout places it as a plain child but never as a
// Container, and NestedContainersLayOutInsideTheBoundsJustGiven depends on that difference.
struct Leaf : Widget {};

// The margin applies on both axes: ColumnMargins shifts x and y by 5, and RowMarginsStretch
// subtracts 2 * 4 from the stretched height.
struct ChildSpec {
    int w, h, margin = 0;
};
// These are absolute coordinates, not offsets inside the box. The first slot (20, 30) is the box
// corner (10, 20) plus the padding of 10.
struct Rect {
    int x, y, w, h;
};

// `name` becomes the gtest name of the case through the generator at INSTANTIATE_TEST_SUITE_P. It
// must therefore be unique and use only letters, digits and underscores.
struct LayoutCase {
    std::string name;
    Mode mode;
    Justify justify;
    Align align;
    int padding;
    std::vector<ChildSpec> children;
    std::vector<Rect> expected;
    int height = 160;  // container height; the box is (10, 20, 200, height)
};

// The gap is set to 10, replacing the constructor default of 12, so the table's sums come out
// round. Children are added in spec order, and `expected` is compared in that same order.
std::shared_ptr<Container> build(const LayoutCase& c) {
    auto box = std::make_shared<Container>();
    box->set_bounds(10, 20, 200, c.height);
    box->style().padding = c.padding;
    box->set_gap(10);
    box->set_layout(c.mode);
    box->set_justify(c.justify);
    box->set_align(c.align);
    for (const auto& spec : c.children) {
        auto leaf = std::make_shared<Leaf>();
        leaf->set_size(spec.w, spec.h);
        leaf->style().margin = spec.margin;
        box->add_child(leaf);
    }
    return box;
}

class FlexTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(FlexTable, ChildrenLandWhereTheRulesPutThem) {
    const auto& c = GetParam();
    auto box = build(c);
    FlexLayout().apply(box);
    // The counts are compared first with ASSERT. If they differed, the loop below could index
    // children() past its end.
    ASSERT_EQ(box->children().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const auto& w = *box->children()[i];
        const Rect& e = c.expected[i];
        EXPECT_EQ(w.x(), e.x) << "child " << i;
        EXPECT_EQ(w.y(), e.y) << "child " << i;
        EXPECT_EQ(w.width(), e.w) << "child " << i;
        EXPECT_EQ(w.height(), e.h) << "child " << i;
    }
    // The container's own bounds never change.
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(box->y(), 20);
    EXPECT_EQ(box->width(), 200);
    EXPECT_EQ(box->height(), c.height);
}

// Box (10, 20, 200, 160), padding 10: inner box (20, 30, 180, 140), gap 10.
// Children A 50x20, B 60x30, C 40x10: column sum 60, row sum 150.
const std::vector<ChildSpec> abc = {{50, 20}, {60, 30}, {40, 10}};

// Worked rows. ColumnSpaceBetweenThree: gap (140 - 60) / 2 = 40, giving y 30, 90 and 160.
// ColumnOddRemainder: x 20 + 129/2 = 84 and y 30 + 89/2 = 74. Negative remainders truncate toward
// zero: 20 + (-5)/2 = 18. In GridFiveInTwoColumns, Justify End and Align Center still leave each
// child at its cell's corner, x 20 or 20 + 85 + 10 = 115. Row 1 starts at 30 + 30 + 10 = 70, and
// the margin-2 child lands at (22, 72). In GridNegativeHeightsGiveEmptyRows, negative heights
// count as a zero-height row, so row 1 starts at 30 + 10 = 40.
const LayoutCase cases[] = {
    // ---- column ----
    {"ColumnStart", Mode::Column, Justify::Start, Align::Start, 10, abc,
     {{20, 30, 50, 20}, {20, 60, 60, 30}, {20, 100, 40, 10}}},
    {"ColumnCenter", Mode::Column, Justify::Center, Align::Start, 10, abc,  // 30 + (140-60-20)/2
     {{20, 60, 50, 20}, {20, 90, 60, 30}, {20, 130, 40, 10}}},
    {"ColumnEnd", Mode::Column, Justify::End, Align::Start, 10, abc,  // 30 + 140 - 60 - 20
     {{20, 90, 50, 20}, {20, 120, 60, 30}, {20, 160, 40, 10}}},
    {"ColumnSpaceBetweenThree", Mode::Column, Justify::SpaceBetween, Align::Start, 10, abc,  // gap 40
     {{20, 30, 50, 20}, {20, 90, 60, 30}, {20, 160, 40, 10}}},
    {"ColumnSpaceBetweenEqualThirds", Mode::Column, Justify::SpaceBetween, Align::Start, 10,
     {{20, 20}, {20, 20}, {20, 20}},  // inner height 100: gap 20
     {{20, 30, 20, 20}, {20, 70, 20, 20}, {20, 110, 20, 20}}, 120},
    {"ColumnSpaceBetweenOneIsStart", Mode::Column, Justify::SpaceBetween, Align::Start, 10, {{50, 20}},
     {{20, 30, 50, 20}}},
    {"ColumnAlignCenter", Mode::Column, Justify::Start, Align::Center, 10, abc,
     {{85, 30, 50, 20}, {80, 60, 60, 30}, {90, 100, 40, 10}}},
    {"ColumnAlignEnd", Mode::Column, Justify::Start, Align::End, 10, abc,
     {{150, 30, 50, 20}, {140, 60, 60, 30}, {160, 100, 40, 10}}},
    {"ColumnStretch", Mode::Column, Justify::Start, Align::Stretch, 10, abc,
     {{20, 30, 180, 20}, {20, 60, 180, 30}, {20, 100, 180, 10}}},
    {"ColumnOddRemainder", Mode::Column, Justify::Center, Align::Center, 10, {{51, 51}},  // 89/2, 129/2
     {{84, 74, 51, 51}}},
    {"ColumnNegativeRemainder", Mode::Column, Justify::Center, Align::Center, 10, {{185, 145}},  // -5/2 = -2
     {{18, 28, 185, 145}}},
    {"ColumnTallerThanBoxAtEnd", Mode::Column, Justify::End, Align::End, 10, {{185, 145}},
     {{15, 25, 185, 145}}},
    {"ColumnMargins", Mode::Column, Justify::Start, Align::Start, 10, {{50, 20}, {60, 30, 5}, {40, 10}},
     {{20, 30, 50, 20}, {25, 65, 60, 30}, {20, 110, 40, 10}}},
    {"ColumnMarginsEndAlign", Mode::Column, Justify::Start, Align::End, 10, {{60, 30, 5}},
     {{135, 35, 60, 30}}},
    {"ColumnMarginsCenterIgnoresCrossMargin", Mode::Column, Justify::Start, Align::Center, 10, {{60, 30, 5}},
     {{80, 35, 60, 30}}},
    {"ColumnMarginsStretch", Mode::Column, Justify::Start, Align::Stretch, 10, {{60, 30, 5}},
     {{25, 35, 170, 30}}},
    {"ColumnMarginsSpaceBetween", Mode::Column, Justify::SpaceBetween, Align::Start, 10,
     {{50, 20, 5}, {60, 30, 5}},  // sum 70, gap 70
     {{25, 35, 50, 20}, {25, 135, 60, 30}}},
    {"ColumnPaddingWiderThanHalf", Mode::Column, Justify::Center, Align::Stretch, 120, {{50, 20}},
     {{130, 130, 0, 20}}},  // inner (130, 140, 0, 0); centred: 140 + (0 - 20)/2
    {"ModeOutsideEnumIsColumn", static_cast<Mode>(42), Justify::Start, Align::Start, 10, abc,
     {{20, 30, 50, 20}, {20, 60, 60, 30}, {20, 100, 40, 10}}},
    {"JustifyAndAlignOutsideEnumAreStart", Mode::Column, static_cast<Justify>(7), static_cast<Align>(-1), 10,
     {{50, 20, 3}}, {{23, 33, 50, 20}}},
    {"ModeNoneMovesNothing", Mode::None, Justify::Center, Align::Stretch, 10, {{50, 20}},
     {{0, 0, 50, 20}}},
    // ---- row ----
    {"RowStart", Mode::Row, Justify::Start, Align::Start, 10, abc,
     {{20, 30, 50, 20}, {80, 30, 60, 30}, {150, 30, 40, 10}}},
    {"RowCenter", Mode::Row, Justify::Center, Align::Start, 10, abc,  // 20 + (180-150-20)/2
     {{25, 30, 50, 20}, {85, 30, 60, 30}, {155, 30, 40, 10}}},
    {"RowEnd", Mode::Row, Justify::End, Align::Start, 10, abc,
     {{30, 30, 50, 20}, {90, 30, 60, 30}, {160, 30, 40, 10}}},
    {"RowSpaceBetweenThree", Mode::Row, Justify::SpaceBetween, Align::Start, 10, abc,  // gap 15
     {{20, 30, 50, 20}, {85, 30, 60, 30}, {160, 30, 40, 10}}},
    {"RowSpaceBetweenOneIsStart", Mode::Row, Justify::SpaceBetween, Align::Start, 10, {{50, 20}},
     {{20, 30, 50, 20}}},
    {"RowAlignCenter", Mode::Row, Justify::Start, Align::Center, 10, abc,
     {{20, 90, 50, 20}, {80, 85, 60, 30}, {150, 95, 40, 10}}},
    {"RowAlignEnd", Mode::Row, Justify::Start, Align::End, 10, abc,
     {{20, 150, 50, 20}, {80, 140, 60, 30}, {150, 160, 40, 10}}},
    {"RowStretch", Mode::Row, Justify::Start, Align::Stretch, 10, abc,
     {{20, 30, 50, 140}, {80, 30, 60, 140}, {150, 30, 40, 140}}},
    {"RowNegativeRemainder", Mode::Row, Justify::Center, Align::Start, 10, {{185, 20}},
     {{18, 30, 185, 20}}},
    {"RowMargins", Mode::Row, Justify::Start, Align::End, 10, {{50, 20, 4}, {60, 30}},
     {{24, 146, 50, 20}, {88, 140, 60, 30}}},
    {"RowMarginsStretch", Mode::Row, Justify::Start, Align::Stretch, 10, {{50, 20, 4}},
     {{24, 34, 50, 132}}},
    {"RowPaddingWiderThanHalf", Mode::Row, Justify::Start, Align::Stretch, 120, {{50, 20}},
     {{130, 140, 50, 0}}},
    // ---- grid: 2 columns, cell (180 - 10) / 2 = 85 ----
    {"GridFiveInTwoColumns", Mode::Grid, Justify::End, Align::Center, 10,
     {{50, 20}, {60, 30}, {40, 10, 2}, {30, 25}, {70, 40}},  // rows 30, 25, 40
     {{20, 30, 50, 20}, {115, 30, 60, 30}, {22, 72, 40, 10}, {115, 70, 30, 25}, {20, 105, 70, 40}}},
    {"GridStretch", Mode::Grid, Justify::Start, Align::Stretch, 10, {{50, 20}, {60, 30}, {40, 10, 2}},
     {{20, 30, 85, 20}, {115, 30, 85, 30}, {22, 72, 81, 10}}},
    {"GridNegativeHeightsGiveEmptyRows", Mode::Grid, Justify::Start, Align::Start, 10,
     {{50, -30}, {60, -5}, {40, 10}},
     {{20, 30, 50, -30}, {115, 30, 60, -5}, {20, 40, 40, 10}}},
};

// Each case is named by its `name` field. The overflow tests build their cases with an empty name
// directly and never pass through this instantiation.
INSTANTIATE_TEST_SUITE_P(Cases, FlexTable, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

// With no children, apply must leave the container's own bounds as they were set.
TEST(FlexLayout, EmptyContainerAndNullRootAreLeftAlone) {
    auto box = std::make_shared<Container>();
    box->set_bounds(5, 6, 7, 8);
    FlexLayout().apply(box);
    EXPECT_EQ(box->x(), 5);
    EXPECT_EQ(box->width(), 7);
    // A null root has no result to check; this call only has to return without crashing.
    FlexLayout().apply(nullptr);
}

TEST(FlexLayout, NestedContainersLayOutInsideTheBoundsJustGiven) {
    // Pre-order: the outer column places the inner row first, then the row
    // places its leaf relative to that new position. A non-container in
    // between (here a Leaf holding a container) is walked through too.
    auto root = std::make_shared<Container>();
    root->set_bounds(0, 0, 400, 300);
    root->style().padding = 10;
    auto spacer = std::make_shared<Leaf>();
    spacer->set_size(50, 40);
    auto inner = std::make_shared<Container>();
    inner->set_size(200, 100);
    inner->style().padding = 5;
    inner->set_layout(Mode::Row);
    auto leaf = std::make_shared<Leaf>();
    leaf->set_size(30, 30);
    inner->add_child(leaf);
    root->add_child(spacer);
    root->add_child(inner);

    auto holder = std::make_shared<Leaf>();
    auto deep = std::make_shared<Container>();
    deep->set_bounds(300, 200, 50, 50);
    deep->style().padding = 1;
    auto deep_leaf = std::make_shared<Leaf>();
    deep->add_child(deep_leaf);
    holder->add_child(deep);
    leaf->add_child(holder);  // below a leaf: holder itself is not placed

    // A single apply on the root handles the whole tree. The default gap of 12 from the
    // constructor takes effect here, because this test never calls set_gap.
    FlexLayout().apply(root);
    EXPECT_EQ(inner->x(), 10);
    EXPECT_EQ(inner->y(), 62);  // 10 + 40 + gap 12
    EXPECT_EQ(leaf->x(), 15);
    EXPECT_EQ(leaf->y(), 67);
    // `holder` hangs below a Leaf, so nothing places it, and it keeps its default position of 0.
    EXPECT_EQ(holder->x(), 0);
    // `deep` is also never placed and keeps the bounds (300, 200) set above. It still lays out its
    // own child, at 300 + 1 and 200 + 1 from its padding.
    EXPECT_EQ(deep_leaf->x(), 301);
    EXPECT_EQ(deep_leaf->y(), 201);
}

// A new Container defaults to 2 grid columns. Any value below 1 is stored as 1.
TEST(FlexLayout, GridColumnsBelowOneStoreOne) {
    Container c;
    EXPECT_EQ(c.grid_columns(), 2);
    c.set_grid_columns(0);
    EXPECT_EQ(c.grid_columns(), 1);
    c.set_grid_columns(-4);
    EXPECT_EQ(c.grid_columns(), 1);
    c.set_grid_columns(3);
    EXPECT_EQ(c.grid_columns(), 3);
}

// The layout cases rely on these defaults: the gap of 12 fixes inner->y() in the nested test, and
// the grid default of 2 columns fixes the grid cases.
TEST(FlexLayout, ContainerConstructorValues) {
    Container c;
    EXPECT_EQ(c.width(), 900);
    EXPECT_EQ(c.height(), 600);
    EXPECT_EQ(c.style().padding, 20);
    EXPECT_EQ(c.layout(), Mode::Column);
    EXPECT_EQ(c.align(), Align::Start);
    EXPECT_EQ(c.justify(), Justify::Start);
    EXPECT_EQ(c.gap(), 12);
}

// ---- inputs that would overflow int arithmetic ----

TEST(FlexLayoutOverflow, HugeColumnCountMakesOneRow) {
    // The expected list is empty because this case is checked by hand below, not through
    // FlexTable.
    auto box = build({"", Mode::Grid, Justify::Start, Align::Start, 10, abc, {}});
    box->set_gap(12);
    // Three children in INT_MAX columns all fall into row 0, so every child has y 30.
    box->set_grid_columns(INT_MAX);
    FlexLayout().apply(box);
    // cell = (180 - (INT_MAX - 1) * 12) / INT_MAX = -11, so columns step by 1.
    EXPECT_EQ(box->children()[0]->x(), 20);
    // Each column advances by cell + gap = -11 + 12 = 1, giving x 20, 21 and 22.
    EXPECT_EQ(box->children()[1]->x(), 21);
    EXPECT_EQ(box->children()[2]->x(), 22);
    for (const auto& c : box->children()) EXPECT_EQ(c->y(), 30);
}

TEST(FlexLayoutOverflow, HugeGapSaturatesPositions) {
    auto box = build({"", Mode::Column, Justify::End, Align::Start, 10, abc, {}});
    box->set_gap(INT_MAX);
    FlexLayout().apply(box);
    // The cursor starts at 110 - 2 * INT_MAX, below the int range; the next
    // children come back into range by the same wide arithmetic.
    EXPECT_EQ(box->children()[0]->y(), INT_MIN);
    EXPECT_EQ(box->children()[1]->y(), 110 - 2 * static_cast<long long>(INT_MAX) + 20 + INT_MAX);
    // Adding 20 + INT_MAX and then 30 + INT_MAX to the start cancels both gaps: 110 + 50 = 160, so
    // the last child ends at 170, the inner bottom.
    EXPECT_EQ(box->children()[2]->y(), 160);
}

TEST(FlexLayoutOverflow, ExtremeGeometrySaturates) {
    auto box = build({"", Mode::Row, Justify::Center, Align::End, INT_MIN, {{INT_MAX, INT_MIN, INT_MAX}}, {}});
    box->set_position(INT_MAX, INT_MAX);
    FlexLayout().apply(box);
    // ix = iy = INT_MAX + INT_MIN = -1, iw = 200 + 2^32, sum = 3 * INT_MAX:
    // the cursor starts at -1 + (iw - sum) / 2 and the margin brings it back
    // into range; the End-aligned y (beyond 2^32) saturates.
    EXPECT_EQ(box->children()[0]->x(), 1073741924);
    EXPECT_EQ(box->children()[0]->y(), INT_MAX);

    auto grid = build({"", Mode::Grid, Justify::Start, Align::Stretch, INT_MAX, {{INT_MAX, INT_MAX, INT_MIN}}, {}});
    grid->set_gap(INT_MIN);
    FlexLayout().apply(grid);
    // cell = (0 - INT_MIN) / 2 = 2^30; stretched to 2^30 - 2 * INT_MIN, saturated.
    EXPECT_EQ(grid->children()[0]->width(), INT_MAX);
    // x is the inner left, 10 + INT_MAX, plus the margin INT_MIN, which is 9. y is likewise 20 +
    // INT_MAX + INT_MIN, which is 19.
    EXPECT_EQ(grid->children()[0]->x(), INT_MIN + INT_MAX + 10);
    EXPECT_EQ(grid->children()[0]->y(), INT_MIN + INT_MAX + 20);
}

}  // namespace
