// A message of an importer: the program's own text (GBK) with the paths the
// user gave spliced in as they were given. The two are kept apart because
// they reach the screen differently: the command line converts the text to
// the terminal's encoding and writes a path as it came, the window converts
// each from its own encoding.
#pragma once

#include <string>
#include <vector>

class CImportMessage {
public:
    struct Piece {
        bool isPath;
        std::string bytes;
    };

    CImportMessage& Text(std::string gbk) {
        m_pieces.push_back({false, std::move(gbk)});
        return *this;
    }
    CImportMessage& Path(std::string path) {
        m_pieces.push_back({true, std::move(path)});
        return *this;
    }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

    // Only the text, paths left out: for tests and for checks of wording.
    std::string TextOnly() const {
        std::string text;
        for (const Piece& piece : m_pieces) {
            if (!piece.isPath) text += piece.bytes;
        }
        return text;
    }

private:
    std::vector<Piece> m_pieces;
};
