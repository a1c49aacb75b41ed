#pragma once
// What the settings store tests share: a captured error log, raw access to a database file, and a
// fixture with a fresh data folder per test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace mf::test {
namespace fs = std::filesystem;

// Collects the error lines logged while it lives.
class ErrorCapture {
public:
    ErrorCapture() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~ErrorCapture() { SetLogSink(std::move(previous_)); }
    std::vector<std::string> errors;

private:
    LogSink previous_;
};

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Direct access to a database file, to build damaged or foreign files the way other programs would.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &msg), SQLITE_OK)
            << sql << ": " << (msg ? msg : "");
        sqlite3_free(msg);
    }
    std::string QueryText(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "marrowfen-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path File() const { return dir_ / SettingsStore::kFileName; }

    // Files moved aside, without their -wal/-shm companions.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (IsAsideName(entry.path().filename().string())) found.push_back(entry.path());
        }
        return found;
    }

    // settings.db.corrupt-YYYYMMDDTHHMMSS, with -N added when that name was taken.
    static bool IsAsideName(std::string_view name) {
        constexpr std::string_view kPrefix = "settings.db.corrupt-";
        constexpr std::size_t kStampSize = 15;  // 8 digits, 'T', 6 digits
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (name.substr(0, kPrefix.size()) != kPrefix) return false;
        name.remove_prefix(kPrefix.size());
        if (name.size() < kStampSize) return false;
        for (std::size_t i = 0; i < kStampSize; ++i) {
            if (i == 8 ? name[i] != 'T' : !isDigit(name[i])) return false;
        }
        name.remove_prefix(kStampSize);
        if (name.empty()) return true;
        return name.size() >= 2 && name[0] == '-' && std::all_of(name.begin() + 1, name.end(), isDigit);
    }

    fs::path root_;
    fs::path dir_;
};

}  // namespace mf::test
