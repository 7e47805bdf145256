// The output file of a command, written so that no failure leaves a cut
// file in its place.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace OdxImportHost {

// Writes to a temporary file beside the target and renames it onto the
// target only when everything was written; until then the earlier file, if
// any, stays as it was. A target that exists and is no regular file (a
// terminal, /dev/null, a pipe) is written directly. A symbolic link keeps
// being one: the file it names is replaced.
class VAtomicOutputFile {
public:
    VAtomicOutputFile();
    // Removes the temporary file unless Commit succeeded.
    ~VAtomicOutputFile();
    VAtomicOutputFile(VAtomicOutputFile const&) = delete;
    VAtomicOutputFile& operator=(VAtomicOutputFile const&) = delete;

    // False with the system's reason in p_error.
    bool Open(std::string const& p_target, std::string& p_error);
    std::ostream& Stream();
    // Writes what is buffered and puts the file in place; false with the
    // system's reason of the first failed write, close or rename.
    bool Commit(std::string& p_error);

private:
    class VBuffer;
    std::unique_ptr<VBuffer> mpBuffer;
    std::unique_ptr<std::ostream> mpStream;
    std::string mTarget;
    std::string mTemporary;  // empty when the target is written directly
    int mFd = -1;
    bool mbCommitted = false;
};

// The input that p_output names, however it is spelt (the same device and
// inode: a link, a path through another folder), or nothing.
std::optional<std::string> InputNamedBy(std::string const& p_output, std::vector<std::string> const& p_inputs);

}  // namespace OdxImportHost
