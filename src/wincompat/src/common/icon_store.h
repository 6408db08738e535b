// common/icon_store.h — icon and cursor handles and the pixels behind them.
#pragma once

#include <optional>

#include "common/shared.h"
#include "wincompat/types.h"

namespace wincompat {

HICON create_icon(PixelImage pixels);
// The stock application icon: one handle for the process, never destroyed.
HICON stock_icon();
bool is_stock_icon(HICON icon);
// Pixels of a live icon (empty image for the stock icon); nullopt when unknown.
std::optional<PixelImage> icon_pixels(HICON icon);
bool destroy_icon(HICON icon);

}  // namespace wincompat
