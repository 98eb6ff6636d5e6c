#pragma once
// A small element type for the container and command tests: it counts its
// constructions and destructions, names itself and copies through a virtual
// assignment as the model objects do.

#include <string>

struct TCounted {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void ResetCounts() { constructed = destroyed = 0; }
    static int Alive() { return constructed - destroyed; }

    std::string name;
    int value = 0;

    TCounted() { ++constructed; }
    TCounted(std::string n, int v) : name(std::move(n)), value(v) { ++constructed; }
    TCounted(const TCounted& other) : name(other.name), value(other.value) { ++constructed; }
    TCounted& operator=(const TCounted&) = default;
    virtual ~TCounted() { ++destroyed; }

    virtual TCounted& Assign(const TCounted* source) {
        name = source->name;
        value = source->value;
        return *this;
    }
    std::string GetName() const { return name; }
    void SetValue(const int& v) { value = v; }
};

inline TCounted* CloneCounted(const TCounted* source) {
    return new TCounted(*source);
}
