// The progress line on a terminal (a pseudo-terminal here) and in a file:
// shown only on a terminal and only after its quiet start, rewritten in
// place, and wiped before the import's own message.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "cli/progress_line.h"

namespace {

// A pseudo-terminal: stream writes to its follower end; Drain reads what
// reached the leader end.
class PseudoTerminal {
public:
    PseudoTerminal() {
        m_leader = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_leader < 0 || ::grantpt(m_leader) != 0 || ::unlockpt(m_leader) != 0) return;
        const int follower = ::open(::ptsname(m_leader), O_RDWR | O_NOCTTY);
        if (follower < 0) return;
        termios raw{};
        ::tcgetattr(follower, &raw);
        ::cfmakeraw(&raw);  // no newline translation
        ::tcsetattr(follower, TCSANOW, &raw);
        m_stream = ::fdopen(follower, "w");
        ::fcntl(m_leader, F_SETFL, O_NONBLOCK);
    }
    ~PseudoTerminal() {
        if (m_stream) std::fclose(m_stream);
        if (m_leader >= 0) ::close(m_leader);
    }
    std::FILE* Stream() const { return m_stream; }
    std::string Drain() {
        std::string seen;
        char buffer[256];
        for (ssize_t got; (got = ::read(m_leader, buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
        return seen;
    }

private:
    int m_leader = -1;
    std::FILE* m_stream = nullptr;
};

TEST(ProgressLineTest, OnATerminalTheLineIsRewrittenAndWipedOnce) {
    PseudoTerminal terminal;
    ASSERT_NE(terminal.Stream(), nullptr) << "no pseudo-terminal could be opened";
    {
        CProgressLine line(terminal.Stream(), std::chrono::milliseconds(0));
        line.Show(37);
        line.Show(38);
        // The words reach the terminal in its locale's encoding; the frame
        // of each line is ASCII.
        const std::string shown = terminal.Drain();
        const std::size_t second = shown.find("\rkelvaro-query: ", 1);
        ASSERT_NE(second, std::string::npos) << shown;
        EXPECT_EQ(shown.rfind("\rkelvaro-query: ", 0), 0u) << shown;
        EXPECT_EQ(shown.substr(second - 4, 4), " 37%") << shown;
        EXPECT_EQ(shown.substr(shown.size() - 4), " 38%") << shown;
        line.Clear();
        const std::string wiped = terminal.Drain();
        EXPECT_EQ(wiped.front(), '\r');
        EXPECT_EQ(wiped.back(), '\r');
        EXPECT_EQ(wiped.find_first_not_of("\r "), std::string::npos);
    }
    EXPECT_EQ(terminal.Drain(), "") << "a line wiped already is not wiped again";
}

TEST(ProgressLineTest, NothingBeforeTheQuietStartEnds) {
    PseudoTerminal terminal;
    ASSERT_NE(terminal.Stream(), nullptr) << "no pseudo-terminal could be opened";
    {
        CProgressLine line(terminal.Stream(), std::chrono::hours(1));
        line.Show(50);
    }
    EXPECT_EQ(terminal.Drain(), "");
}

TEST(ProgressLineTest, NothingInAFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        CProgressLine line(file, std::chrono::milliseconds(0));
        line.Show(50);
    }
    EXPECT_EQ(std::ftell(file), 0L);
    std::fclose(file);
}

}  // namespace
#endif
