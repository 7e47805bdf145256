/*
 * Writes output to a temporary file beside the target and renames it over the target on commit, so
 * an existing regular file keeps its content until then. The caller opens, writes through the
 * stream and commits; the first write error sticks in the buffer and surfaces at commit. Without a
 * successful commit the destructor removes the temporary. An existing target that is not a regular
 * file is written directly. A separate check finds an input that is the same file as the output.
 */
#include "AtomicOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <streambuf>

#include "SystemErrorText.h"

namespace OdxImportHost {

// A stream buffer over a file descriptor that keeps the errno of its first
// failed write, which std::ofstream does not tell.
class VAtomicOutputFile::VBuffer : public std::streambuf {
public:
    explicit VBuffer(int p_fd) : mFd(p_fd), mBytes(std::size_t(1) << 16)
    {
        setp(mBytes.data(), mBytes.data() + mBytes.size());
    }

    int Error() const { return mError; }

protected:
    int_type overflow(int_type p_c) override
    {
        // Draining resets the put area, so there is room for the pending character afterwards.
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(p_c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(p_c);
            pbump(1);
        }
        return traits_type::not_eof(p_c);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain()
    {
        char const* p = pbase();
        // Once an error is kept, later drains write nothing and drop their bytes. A short write
        // goes round again with the rest.
        while (mError == 0 && p < pptr()) {
            ssize_t const written = ::write(mFd, p, static_cast<std::size_t>(pptr() - p));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                mError = written < 0 ? errno : EIO;
                break;
            }
            p += written;
        }
        setp(mBytes.data(), mBytes.data() + mBytes.size());
        return mError == 0;
    }

    int mFd;
    std::vector<char> mBytes;
    int mError = 0;
};

VAtomicOutputFile::VAtomicOutputFile() = default;

VAtomicOutputFile::~VAtomicOutputFile()
{
    // Destroying the stream and buffer does not flush, so bytes still buffered without a commit
    // are lost.
    mpStream.reset();
    mpBuffer.reset();
    if (mFd >= 0) {
        ::close(mFd);
    }
    if (!mbCommitted && !mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
    }
}

bool VAtomicOutputFile::Open(std::string const& p_target, std::string& p_error)
{
    mTarget = p_target;
    struct stat info {};
    bool const exists = ::stat(p_target.c_str(), &info) == 0;
    // A device or pipe must be opened itself, as a rename would replace it with a plain file.
    if (exists && !S_ISREG(info.st_mode)) {
        mFd = ::open(p_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (mFd < 0) {
            p_error = SystemErrorText(errno);
            return false;
        }
    } else {
        std::error_code error;
        std::filesystem::path target(p_target);
        // Renaming onto a symbolic link would replace the link, so the file it points to becomes
        // the target.
        if (exists && std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
            std::filesystem::path const resolved = std::filesystem::canonical(target, error);
            if (!error) {
                target = resolved;
            }
        }
        mTarget = target.string();
        // The same folder keeps the temporary on the target's file system, which rename needs.
        std::filesystem::path const folder = target.has_parent_path() ? target.parent_path() : ".";
        std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        mFd = ::mkstemp(pattern.data());
        if (mFd < 0) {
            p_error = SystemErrorText(errno);
            return false;
        }
        mTemporary = pattern;
        // The file gets the mode the earlier one had, or a new file's mode.
        mode_t mode = 0;
        if (exists) {
            mode = info.st_mode & 07777;
        } else {
            // The mask can only be read by setting it, hence the restore. A mask of 022 gives mode
            // 0644.
            mode_t const mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(mFd, mode);
    }
    mpBuffer = std::make_unique<VBuffer>(mFd);
    mpStream = std::make_unique<std::ostream>(mpBuffer.get());
    return true;
}

std::ostream& VAtomicOutputFile::Stream()
{
    return *mpStream;
}

bool VAtomicOutputFile::Commit(std::string& p_error)
{
    mpStream->flush();
    int error = mpBuffer->Error();
    if (error == 0 && !*mpStream) {
        error = EIO;
    }
    int const fd = mFd;
    // Cleared before closing, so that the destructor does not close the descriptor again.
    mFd = -1;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && !mTemporary.empty() && std::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        p_error = SystemErrorText(error);
        return false;
    }
    mbCommitted = true;
    return true;
}

std::optional<std::string> InputNamedBy(std::string const& p_output, std::vector<std::string> const& p_inputs)
{
    struct stat output {};
    if (::stat(p_output.c_str(), &output) != 0) {
        return std::nullopt;
    }
    for (std::string const& input : p_inputs) {
        struct stat info {};
        // Device and inode together identify a file, so another spelling, a symbolic link or a
        // hard link matches too.
        if (::stat(input.c_str(), &info) == 0 && info.st_dev == output.st_dev && info.st_ino == output.st_ino) {
            return input;
        }
    }
    return std::nullopt;
}

}  // namespace OdxImportHost
