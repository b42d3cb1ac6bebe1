// An output file (a picture, a document, a trace), written whole or not at all: the bytes go
// to a temporary file in the target's folder, which replaces the target only
// once complete. A failed or abandoned output removes only its temporary
// file; whatever the target named stays as it was.
#pragma once

#include <cstdio>
#include <string>

namespace opamp {

// Why an output cannot be used before anything is written.
struct OutputCheck {
    bool refused = false;  // the target is not a regular file (a folder, device, FIFO...)
    std::string message;   // empty when the target is usable
};

// Checks that `path` names a regular file or nothing yet (a symbolic link
// counts as the file it leads to).
OutputCheck checkOutputTarget(const std::string& path);

// True when two paths name the same file (existing or not).
bool sameFile(const std::string& a, const std::string& b);

// Removes the temporary file of every output neither committed nor
// abandoned yet, and nothing else: for a handler of a signal that ends the
// program (it only unlinks, which is safe there). The targets stay as they
// were.
void removeTemporaryFiles() noexcept;

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile();  // an output not committed is abandoned

    // Creates the temporary file for `path`; false (with a message) when it
    // cannot be made. Call checkOutputTarget first.
    bool open(const std::string& path, std::string& message);
    [[nodiscard]] bool isOpen() const { return stream_ != nullptr; }
    // Where the bytes go until commit().
    [[nodiscard]] std::FILE* stream() const { return stream_; }
    // Flushes and closes the temporary file and renames it over the target;
    // false (the temporary file removed, the target untouched) when any
    // write failed or the rename did.
    bool commit(std::string& message);
    // Removes the temporary file; the target stays as it was.
    void abandon();

    // For a file that must never replace another (a saved picture): flushes
    // and closes the temporary file (the first time) and gives it the name
    // `path`, in the folder open() was given, only where no file has it yet.
    enum class Placement {
        placed,  // the file has the name now
        taken,   // a file has the name: the temporary file stays, for another
        failed,  // the temporary file is removed; `message` says why
    };
    Placement placeAsNew(const std::string& path, std::string& message);
    // errno of the last failure of open(), commit() or placeAsNew().
    [[nodiscard]] int error() const { return error_; }

private:
    bool finish(std::string& message);  // flush and close; abandons on failure
    void forgetTemporary();

    std::FILE* stream_ = nullptr;
    std::string temporary_;
    std::string target_;  // the file the link leads to, when the path is a link
    int slot_ = -1;       // where removeTemporaryFiles finds the temporary file
    int error_ = 0;
};

}  // namespace opamp
