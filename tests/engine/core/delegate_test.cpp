/*
 * Checks that delegates compare, hash, call and name their targets as expected, and that events
 * keep, order and drop their listeners. It also replaces the program's global allocation functions
 * with counting ones, so a test can assert that an action made no heap allocation. Each counted
 * allocation raises a per-thread number, and a helper takes the difference around an action, which
 * leaves other threads out. The event tests share a fixture that resets static state before and
 * after, and gathers listener calls and log messages in two vectors that the tests compare whole.
 */
#include "platform/delegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/exceptions.h"
#include "platform/log.h"
#include "platform/static_state.h"

// Counts this thread's heap allocations, for the no-allocation checks below. Not inlined: g++
// would otherwise see malloc and free meet `new` and `delete` and warn about a mismatch.
namespace {
// Only ever grows; callers compare two readings, so nobody has to reset it.
thread_local int t_allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++t_allocations;
  // malloc(0) may return null, which would look like a failure and throw here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The nothrow form too: libraries (simdjson) allocate with it and free with plain delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++t_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
// Memory from both forms of new comes from malloc, so the plain and the sized delete must both end
// in free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace delegate_fixture {

struct Counter {
  int total = 0;
  void Add(int v) { total += v; }
  void Subtract(int v) { total -= v; }
  int Get() const { return total; }
  void Reset() noexcept { total = 0; }
};

// Bound through a Shape reference to a Square: the call must dispatch virtually and give 4, not 0.
struct Shape {
  virtual ~Shape() = default;
  virtual int Sides() const { return 0; }
};
struct Square : Shape {
  int Sides() const override { return 4; }
};

int g_lastValue = 0;
void Remember(int v) { g_lastValue = v; }
void Forget(int) { g_lastValue = 0; }
int Twice(int v) { return 2 * v; }

}  // namespace delegate_fixture

namespace engine {
namespace {

using delegate_fixture::Counter;
using IntListener = Delegate<void(int)>;

// The std::function is built before the first reading, so any storage it needs itself is not
// counted. The action must do its work on the calling thread.
int AllocationsDuring(const std::function<void()>& action) {
  const int before = t_allocations;
  action();
  return t_allocations - before;
}

// [Delegate]

TEST(DelegateTest, EqualityAndHash) {
  Counter a, b;
  // Captures nothing, yet two delegates built from it must differ: equality follows the built
  // delegate and its copies, not the lambda's type.
  const auto lambda = [](int) {};
  const IntListener fromLambda(lambda);
  struct Row {
    const char* name;
    IntListener left;
    IntListener right;
    bool equal;
  };
  const Row rows[] = {
      {"same free function", &delegate_fixture::Remember, &delegate_fixture::Remember, true},
      {"other free function", &delegate_fixture::Remember, &delegate_fixture::Forget, false},
      {"same member, same object", IntListener::Bind(&a, &Counter::Add),
       IntListener::Bind(&a, &Counter::Add), true},
      {"NL_BIND and Bind", NL_BIND(&a, &Counter::Add), IntListener::Bind(&a, &Counter::Add), true},
      {"same member, other object", NL_BIND(&a, &Counter::Add), NL_BIND(&b, &Counter::Add), false},
      {"other member, same object", NL_BIND(&a, &Counter::Add), NL_BIND(&a, &Counter::Subtract),
       false},
      {"copies of a lambda delegate", fromLambda, fromLambda, true},
      {"lambda built twice", IntListener(lambda), IntListener(lambda), false},
      {"null and null", nullptr, IntListener(), true},
      {"null and function", nullptr, &delegate_fixture::Remember, false},
      {"function and lambda calling it", &delegate_fixture::Remember,
       [](int v) { delegate_fixture::Remember(v); }, false},
      {"member and function", NL_BIND(&a, &Counter::Add), &delegate_fixture::Remember, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.left == row.right, row.equal) << row.name;
    EXPECT_EQ(row.left != row.right, !row.equal) << row.name;
    // Hashes are compared for equal rows only, since unequal delegates may share a hash. Going
    // through std::hash on one side and hash() on the other also checks that the two agree.
    if (row.equal) {
      EXPECT_EQ(std::hash<IntListener>{}(row.left), row.right.hash()) << row.name;
    }
  }
}

TEST(DelegateTest, CallsItsTarget) {
  Counter counter;
  IntListener add = NL_BIND(&counter, &Counter::Add);
  add(5);
  // A temporary delegate can be called at once: 0 + 5 - 2 leaves 3.
  IntListener::Bind(&counter, &Counter::Subtract)(2);
  EXPECT_EQ(counter.total, 3);

  const Counter& readOnly = counter;
  EXPECT_EQ(Delegate<int()>(NL_BIND(&readOnly, &Counter::Get))(), 3);
  Delegate<void()>(NL_BIND(&counter, &Counter::Reset))();
  EXPECT_EQ(counter.total, 0);

  const delegate_fixture::Square square;
  const delegate_fixture::Shape& shape = square;
  EXPECT_EQ(Delegate<int()>::Bind(&shape, &delegate_fixture::Shape::Sides)(), 4);

  EXPECT_EQ(Delegate<int(int)>(&delegate_fixture::Twice)(21), 42);
  EXPECT_EQ(Delegate<int(int)>([](int v) { return v + 1; })(1), 2);
  // A void delegate accepts a function that returns int and drops the result; it still equals
  // another delegate made from the same function.
  Delegate<void(int)> droppingResult = &delegate_fixture::Twice;
  EXPECT_EQ(droppingResult, IntListener(&delegate_fixture::Twice));
  droppingResult(1);
}

TEST(DelegateTest, NullDelegateAndNullObjectThrow) {
  EXPECT_THROW(IntListener()(1), NullReferenceException);
  Counter* nobody = nullptr;
  // A null object is refused while binding, before any call, whereas a null function pointer
  // simply gives an empty delegate.
  EXPECT_THROW(IntListener(NL_BIND(nobody, &Counter::Add)), ArgumentNullException);
  EXPECT_FALSE(IntListener(static_cast<void (*)(int)>(nullptr)));
}

TEST(DelegateTest, KnowsTheBoundMemberAndItsClass) {
  Counter counter;
  const IntListener bound = NL_BIND(&counter, &delegate_fixture::Counter::Add);
  EXPECT_EQ(bound.target(), &counter);
  // The expected class name is qualified by its namespace, with a dot where C++ writes a double
  // colon.
  EXPECT_EQ(bound.declaringTypeName(), "delegate_fixture.Counter");
  EXPECT_EQ(bound.methodName(), "Add");

  const IntListener lambda = [](int) {};
  EXPECT_EQ(lambda.target(), nullptr);
  EXPECT_EQ(lambda.declaringTypeName(), "");
  EXPECT_EQ(lambda.methodName(), "");

  // Named gives a lambda the class and method names that it cannot supply by itself.
  const auto named = IntListener::Named([](int) {}, "Kedo.Fade.ServiceFade", "OnFaded");
  EXPECT_EQ(named.declaringTypeName(), "Kedo.Fade.ServiceFade");
  EXPECT_EQ(named.methodName(), "OnFaded");
}

TEST(DelegateTest, BuildingInlineKindsAndCopyingAnyKindNeverAllocate) {
  Counter counter;
  // The capturing lambda is built outside any measurement: only its copies, moves and calls are
  // held to zero allocations, not its construction.
  IntListener function, member, lambda = [&counter](int v) { counter.Add(v); };
  EXPECT_EQ(AllocationsDuring([&] { function = &delegate_fixture::Remember; }), 0);
  EXPECT_EQ(AllocationsDuring([&] { member = NL_BIND(&counter, &Counter::Add); }), 0);
  for (const IntListener* source : {&function, &member, &lambda}) {
    // Covers copy construction, copy assignment, move construction and a call for each of the
    // three kinds.
    EXPECT_EQ(AllocationsDuring([&] {
                IntListener copy = *source;
                IntListener assigned;
                assigned = copy;
                IntListener moved = std::move(copy);
                moved(1);
              }),
              0);
  }
}

// [Event]

class EventTest : public ::testing::Test {
 protected:
  // The log listener captures this fixture, so TearDown resets static state while the fixture
  // still exists. Turning stderr off does not keep messages from the listener.
  void SetUp() override {
    StaticState::ResetAll();
    Debug::SetStderrEnabled(false);
    Debug::logMessageReceived() += [this](const LogMessage& m) { logged.push_back(m.message); };
  }
  void TearDown() override { StaticState::ResetAll(); }

  // Each call builds a new delegate, so two recorders with the same name are not equal; keep the
  // returned one to remove it later. Recorder("a") called with 1 adds "a1".
  IntListener Recorder(std::string name) {
    return [this, name](int v) { calls.push_back(name + std::to_string(v)); };
  }

  std::vector<std::string> calls;
  std::vector<std::string> logged;
};

TEST_F(EventTest, CallsInOrderAndRemovesTheFirstEqualListener) {
  Event<int> event;
  const IntListener a = Recorder("a"), b = Recorder("b");
  event += a;
  event += b;
  event += a;
  event -= Recorder("a");  // an equal-looking lambda is another listener
  EXPECT_EQ(event.Count(), 3u);
  // The list a, b, a loses its first a and becomes b, a, hence the order b1, a1 below.
  event -= a;
  EXPECT_TRUE(event.Contains(a));
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1"}));
  event.Clear();
  EXPECT_FALSE(event.Contains(b));
  event.Invoke(2);
  EXPECT_EQ(calls.size(), 2u);
}

// An invoke works on the listeners present when it began. In the first, b still runs although a
// has removed it, and c waits. The second starts from a and c; removing the absent b does nothing,
// and c is added again, which makes three.
TEST_F(EventTest, ChangesFromInsideAListenerShowFromTheNextInvoke) {
  Event<int> event;
  const IntListener b = Recorder("b"), c = Recorder("c");
  event += [&](int) {
    calls.push_back("a");
    event -= b;
    event += c;
  };
  event += b;
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b1"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c2"}));
  EXPECT_EQ(event.Count(), 3u) << "the second invoke added c once more";
}

// The exception stops at the listener that threw it: Invoke returns normally, and one message with
// the exception's type and text is logged.
TEST_F(EventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Event<int> event;
  event += Recorder("a");
  event += [](int) { throw std::runtime_error("listener broke"); };
  event += Recorder("c");
  event.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "c7"}));
  EXPECT_EQ(logged, (std::vector<std::string>{"std.runtime_error: listener broke"}));
}

TEST_F(EventTest, InvokingWithoutListenersNeverAllocates) {
  Event<int> event;
  // Adding and clearing first tests an event that has been emptied, not just one that was never
  // used.
  event += Recorder("a");
  event.Clear();
  EXPECT_EQ(AllocationsDuring([&] { event.Invoke(1); }), 0);
}

}  // namespace
}  // namespace engine
