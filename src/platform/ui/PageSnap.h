#pragma once

namespace gb {

/// The page a paged scroll settles on when a drag ends. `offset` is how far the content is scrolled
/// (page i sits at offset i * pageWidth), `velocity` its speed at release in the same units per
/// second (positive towards later pages). A flick faster than `flickSpeed` moves one page from
/// `startPage` in its direction even when the drag was short; otherwise the nearest page wins.
/// The result is always a page that exists (0 for an empty or zero-width pager).
int SnapPage(float offset, float pageWidth, int pageCount, int startPage, float velocity, float flickSpeed);

}  // namespace gb
