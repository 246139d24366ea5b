// Checks that the compiler's dynamic-type check (-fsanitize=vptr) leaves a call through a
// member-function pointer working. g++ 12 gets it wrong: when the object is reached through a
// member of a base class of `this` (`(holder->*call)()` in a derived class's function, as in every
// test body), the instrumented code passes the member-function pointer's own bits as `this`, so a
// correct program reports "does not point to an object of type" and then crashes.

#include <initializer_list>

struct Target {
    virtual ~Target() = default;
    int count = 0;
    void one() { count += 1; }
    void ten() { count += 10; }
};

struct Holder {
    virtual ~Holder() = default;
    virtual void run() = 0;
    Target* target = nullptr;
};

struct Caller : Holder {
    void run() override {
        for (auto call : {&Target::one, &Target::ten}) (target->*call)();
    }
};

int main() {
    Target t;
    Caller c;
    c.target = &t;
    Holder& h = c;
    h.run();
    return t.count == 11 ? 0 : 1;
}
