// Layer files read through shapelib, over a read buffer of their own.
#include "import/cptond/buffered_layer_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void IgnoreShapelibMessage(const char*) {}

SAHooks PlatformHooks() {
    SAHooks hooks;
#ifdef SHPAPI_UTF8_HOOKS
    SASetupUtf8Hooks(&hooks);
#else
    SASetupDefaultHooks(&hooks);
#endif
    return hooks;
}

// shapelib seeks before every read, and through the platform's stdio hooks
// every seek is a system call. The layers are only read, so these hooks keep
// a buffer of their own over the platform's file: a seek moves a position,
// and the file is read a buffer at a time where that position leaves the
// buffer. The file object is the SAFile itself, so the hooks hold no state
// of their own.
struct CBufferedFile {
    SAHooks platform;
    SAFile file = nullptr;
    std::vector<char> buffer;  // grown, never shrunk, so that it is cleared once
    SAOffset held = 0;         // the bytes of the buffer read from the file
    SAOffset bufferStart = 0;
    SAOffset position = 0;
};

// Small enough that what the system copies in is still in the processor's
// cache when it is parsed: a buffer of a megabyte made the import slower.
constexpr SAOffset kBufferSize = 1 << 16;

CBufferedFile& Buffered(SAFile file) { return *reinterpret_cast<CBufferedFile*>(file); }

SAFile BufferedOpen(const char* name, const char* access) {
    auto buffered = std::make_unique<CBufferedFile>();
    buffered->platform = PlatformHooks();
    buffered->file = buffered->platform.FOpen(name, access);
    if (!buffered->file) return nullptr;
    return reinterpret_cast<SAFile>(buffered.release());
}

// The bytes the buffer holds from offset on; 0 when offset lies outside it.
SAOffset HeldFrom(const CBufferedFile& buffered, SAOffset offset) {
    if (offset < buffered.bufferStart || offset - buffered.bufferStart >= buffered.held) return 0;
    return buffered.held - (offset - buffered.bufferStart);
}

// Fills the buffer with up to size bytes from the position; false at the
// end of the file.
bool Refill(CBufferedFile& buffered, SAOffset size = kBufferSize) {
    if (buffered.buffer.size() < size) buffered.buffer.resize(size);
    if (buffered.platform.FSeek(buffered.file, buffered.position, SEEK_SET) != 0) return false;
    const SAOffset got = buffered.platform.FRead(buffered.buffer.data(), 1, size, buffered.file);
    buffered.held = got;
    buffered.bufferStart = buffered.position;
    return got > 0;
}

SAOffset BufferedRead(void* target, SAOffset size, SAOffset count, SAFile file) {
    CBufferedFile& buffered = Buffered(file);
    if (size == 0) return 0;
    char* out = static_cast<char*>(target);
    const SAOffset wanted = size * count;
    SAOffset done = 0;
    while (done < wanted) {
        const SAOffset held = HeldFrom(buffered, buffered.position);
        if (held == 0) {
            if (!Refill(buffered)) break;
            continue;
        }
        const SAOffset step = std::min(wanted - done, held);
        std::memcpy(out + done, buffered.buffer.data() + (buffered.position - buffered.bufferStart), step);
        done += step;
        buffered.position += step;
    }
    return done / size;
}

SAOffset BufferedWrite(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset BufferedSeek(SAFile file, SAOffset offset, int whence) {
    CBufferedFile& buffered = Buffered(file);
    if (whence == SEEK_SET) {
        buffered.position = offset;
    } else if (whence == SEEK_CUR) {
        buffered.position += offset;
    } else {
        if (buffered.platform.FSeek(buffered.file, offset, SEEK_END) != 0) return static_cast<SAOffset>(-1);
        buffered.position = buffered.platform.FTell(buffered.file);
    }
    return 0;
}

SAOffset BufferedTell(SAFile file) { return Buffered(file).position; }

int BufferedFlush(SAFile) { return 0; }

int BufferedClose(SAFile file) {
    const std::unique_ptr<CBufferedFile> buffered(&Buffered(file));
    return buffered->platform.FClose(buffered->file);
}

}  // namespace

SAHooks BufferedFileHooks() {
    SAHooks hooks = PlatformHooks();
    hooks.FOpen = BufferedOpen;
    hooks.FRead = BufferedRead;
    hooks.FWrite = BufferedWrite;
    hooks.FSeek = BufferedSeek;
    hooks.FTell = BufferedTell;
    hooks.FFlush = BufferedFlush;
    hooks.FClose = BufferedClose;
    hooks.Error = IgnoreShapelibMessage;
    return hooks;
}

const char* BufferedSpan(SAFile file, SAOffset offset, SAOffset size) {
    CBufferedFile& buffered = Buffered(file);
    if (HeldFrom(buffered, offset) < std::max<SAOffset>(size, 1)) {
        buffered.position = offset;
        if (!Refill(buffered, std::max(size, kBufferSize)) || buffered.held < size) return nullptr;
    }
    return buffered.buffer.data() + (offset - buffered.bufferStart);
}
