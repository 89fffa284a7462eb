#pragma once

// Where a page chosen in a bar or menu opens; stored in 2-bit fields of the
// option words, and the index of the four choice texts in every list.
enum PageOpenMode : int {
    PageOpenNewWindow = 0,
    PageOpenActiveWindow = 1,
    PageOpenBrowseManager = 2,
    PageOpenNothing = 3,
};
