/*
 * Wraps SQLite's default file layer. Each file opened through it is a File record with the real
 * layer's own file object right behind it in the same block. Calls arrive with a pointer to the
 * record, and the replaced methods pass them on with a pointer to the real object. Every record
 * leads back to the one FaultyDisk that opened it, so a test can flip the switch while a
 * connection is open.
 */
#pragma once
// A disk that can fill up: an SQLite file layer over the real one, made the default while it lives,
// that fails every write with SQLITE_FULL while `full` is set, and counts the sleeps SQLite takes
// while it waits for another connection's lock. Connections opened under it must close first.
#include <sqlite3.h>

#include <cstddef>
#include <new>

namespace mf::test {

class FaultyDisk {
public:
    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "marrowfen-faulty-disk";
        // SQLite allocates this many bytes for each open file. They must cover the record and the
        // real object after it, or the real xOpen would write past the block.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xSleep = &Sleep;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        // The layer leaves SQLite's list before its memory goes away; registering the real one
        // again with 1 makes it the default once more.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite's list holds the address of vfs_, and pAppData that of this object, so neither may be
    // copied elsewhere.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    bool full = false;
    int sleeps = 0;

private:
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        FaultyDisk* disk;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* RealOf(sqlite3_file* f) { return Of(f)->Real(); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        File* file = new (f) File{};
        file->disk = disk;
        sqlite3_file* real = file->Real();
        // The real layer gets its own vfs pointer, not the wrapper's, because pAppData in the
        // wrapper's copy now points to this FaultyDisk.
        const int rc = disk->real_->xOpen(disk->real_, name, real, flags, outFlags);
        // Null methods tell SQLite that there is nothing to close. If the real layer did set
        // methods, the record gets its own even when rc is an error, so that xClose still reaches
        // the real file.
        if (!real->pMethods) {
            file->base.pMethods = nullptr;
            return rc;
        }
        // The copy keeps iVersion and so the real layer's abilities. Each method must then be
        // replaced, since the real ones expect their own object and not the record.
        file->methods = *real->pMethods;
        file->methods.xClose = [](sqlite3_file* g) { return RealOf(g)->pMethods->xClose(RealOf(g)); };
        file->methods.xRead = [](sqlite3_file* g, void* buf, int n, sqlite3_int64 at) {
            return RealOf(g)->pMethods->xRead(RealOf(g), buf, n, at);
        };
        file->methods.xWrite = [](sqlite3_file* g, const void* buf, int n, sqlite3_int64 at) {
            // Refused before the real file is touched, so a failed write leaves no part of itself
            // behind. The flag is read anew at each write.
            if (Of(g)->disk->full) return SQLITE_FULL;
            return RealOf(g)->pMethods->xWrite(RealOf(g), buf, n, at);
        };
        file->methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 size) {
            return RealOf(g)->pMethods->xTruncate(RealOf(g), size);
        };
        file->methods.xSync = [](sqlite3_file* g, int flags) {
            return RealOf(g)->pMethods->xSync(RealOf(g), flags);
        };
        file->methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* size) {
            return RealOf(g)->pMethods->xFileSize(RealOf(g), size);
        };
        file->methods.xLock = [](sqlite3_file* g, int level) {
            return RealOf(g)->pMethods->xLock(RealOf(g), level);
        };
        file->methods.xUnlock = [](sqlite3_file* g, int level) {
            return RealOf(g)->pMethods->xUnlock(RealOf(g), level);
        };
        file->methods.xCheckReservedLock = [](sqlite3_file* g, int* out) {
            return RealOf(g)->pMethods->xCheckReservedLock(RealOf(g), out);
        };
        file->methods.xFileControl = [](sqlite3_file* g, int op, void* arg) {
            return RealOf(g)->pMethods->xFileControl(RealOf(g), op, arg);
        };
        file->methods.xSectorSize = [](sqlite3_file* g) {
            return RealOf(g)->pMethods->xSectorSize(RealOf(g));
        };
        file->methods.xDeviceCharacteristics = [](sqlite3_file* g) {
            return RealOf(g)->pMethods->xDeviceCharacteristics(RealOf(g));
        };
        // The shared-memory methods exist only from version 2 on, and the fetch pair from version
        // 3; a lower version leaves those fields alone.
        if (file->methods.iVersion >= 2) {
            file->methods.xShmMap = [](sqlite3_file* g, int page, int size, int extend, void volatile** out) {
                return RealOf(g)->pMethods->xShmMap(RealOf(g), page, size, extend, out);
            };
            file->methods.xShmLock = [](sqlite3_file* g, int offset, int n, int flags) {
                return RealOf(g)->pMethods->xShmLock(RealOf(g), offset, n, flags);
            };
            file->methods.xShmBarrier = [](sqlite3_file* g) { RealOf(g)->pMethods->xShmBarrier(RealOf(g)); };
            file->methods.xShmUnmap = [](sqlite3_file* g, int drop) {
                return RealOf(g)->pMethods->xShmUnmap(RealOf(g), drop);
            };
        }
        if (file->methods.iVersion >= 3) {
            file->methods.xFetch = [](sqlite3_file* g, sqlite3_int64 at, int n, void** out) {
                return RealOf(g)->pMethods->xFetch(RealOf(g), at, n, out);
            };
            file->methods.xUnfetch = [](sqlite3_file* g, sqlite3_int64 at, void* p) {
                return RealOf(g)->pMethods->xUnfetch(RealOf(g), at, p);
            };
        }
        file->base.pMethods = &file->methods;
        return rc;
    }

    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        // Counts calls, not time: one long sleep adds 1, as a short one does.
        ++disk->sleeps;
        return disk->real_->xSleep(disk->real_, microseconds);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace mf::test
