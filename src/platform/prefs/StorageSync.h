#pragma once

namespace platform {

// Makes a finished write to the data folder last. A desktop's file system keeps what was written by
// itself. A browser page keeps the data folder in memory, mirrored to the browser's storage (IndexedDB);
// each write is mirrored when it is made, so a reload or a closed tab loses nothing already saved.
class StorageSync {
  public:
    static void Written();
};

}  // namespace platform
