#pragma once

namespace engine {

// Makes a save just written last. On the desktop the file system has done so already. In
// the browser the save folder is IndexedDB's, mounted and read by the page before the game
// starts (web/pre.js); this writes the folder back to IndexedDB.
void KeepSaves();

}  // namespace engine
