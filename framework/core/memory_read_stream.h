// Bytes held in memory, read as a file is: a network imported from a feed
// is loaded from the data file's bytes the import made, never written out
// first. The bytes are shared, so the reader keeps them while it reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/file_stream.h"

class CMemoryReadStream : public CReadStream {
public:
    explicit CMemoryReadStream(std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {}

    std::size_t Read(void* pBuffer, std::size_t nSize) override {
        const std::size_t count = std::min(nSize, m_bytes->size() - m_pos);
        std::memcpy(pBuffer, m_bytes->data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    std::shared_ptr<const std::string> m_bytes;
    std::size_t m_pos = 0;
};
