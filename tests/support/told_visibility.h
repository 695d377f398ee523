// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the X server has told Qt of its windows' visibility, read where Qt
// reads it, in this process: a test that changes what covers a window waits on it before it
// looks at what the program did with the news.

#include <QAbstractNativeEventFilter>
#include <map>
#include <utility>

class ToldVisibility final : public QAbstractNativeEventFilter {
public:
    // The states of a VisibilityNotify.
    enum State { Unobscured = 0, PartiallyObscured = 1, FullyObscured = 2 };

    // Listens from now until destroyed.
    ToldVisibility();

    // How many times Qt has been told that `window` is in `state`.
    int Times(unsigned long window, State state) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::map<std::pair<unsigned long, int>, int> times_;
};
