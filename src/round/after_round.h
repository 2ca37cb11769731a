// The waits after a round: the prompt over the end-of-round picture, and the
// key after the results.
#pragma once

namespace zirbelot {

// Draws the end-of-round picture and the prompt (F4 or any key), then
// reads keys: F2 switches the sound (with its mark), F4 switches between the
// picture and the view of every trail in its owner's colour; any other key
// ends the prompt.
void EndOfRoundPrompt();

// Reads keys until one is not F2; F2 switches the sound without a mark.
void WaitAfterResults();

}  // namespace zirbelot
