// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tests' one way to wait: QTest's own, which runs the event loop while
// it waits, with one patience. A wait ends as soon as what it waits for is
// there; only a failing test waits the whole patience.

#include <QTest>

#ifndef SZPULEX_TEST_PATIENCE_MS
#error "SZPULEX_TEST_PATIENCE_MS must give the tests' patience (tests/common/SzpulexTest.cmake)"
#endif

namespace szpulex::test {

inline constexpr int kPatienceMs = SZPULEX_TEST_PATIENCE_MS;

// Whether `done()` comes true within the patience.
template <typename Predicate>
[[nodiscard]] bool await(Predicate done)
{
    return QTest::qWaitFor(done, kPatienceMs);
}

} // namespace szpulex::test

// QTest's checks that wait for their condition, with the patience.
#define AWAIT_VERIFY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, szpulex::test::kPatienceMs)
#define AWAIT_VERIFY2(condition, message) QTRY_VERIFY2_WITH_TIMEOUT(condition, message, szpulex::test::kPatienceMs)
#define AWAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, szpulex::test::kPatienceMs)
