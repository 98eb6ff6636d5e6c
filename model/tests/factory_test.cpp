/*
 * Checks that both overloads of CreateButtai, by number and by TCadType, give an object of the
 * requested kind or null.
 */
#include "model/factory.h"

#include "model/buttai.h"
#include "model/sun.h"

#include <gtest/gtest.h>

#include <memory>

namespace model_factory_test_file {

TEST(Factory, MakesEveryKindWithAClass) {
    for (const int kind : {0, 1, 4, 5, 6, 9, 10, 14, 15, 16}) {
        // The caller owns the returned object, hence the unique_ptr.
        const std::unique_ptr<Tbuttai> byId(Cad::Object::CreateButtai(kind));
        ASSERT_NE(byId, nullptr) << kind;
        EXPECT_EQ(byId->GetCadType(), kind);
        const std::unique_ptr<Tbuttai> byType(Cad::Object::CreateButtai(TCadType(kind)));
        ASSERT_NE(byType, nullptr) << kind;
        EXPECT_EQ(byType->GetCadType(), kind);
    }
    const std::unique_ptr<Tbuttai> sun(Cad::Object::CreateButtai(CAD_SUN));
    EXPECT_NE(dynamic_cast<Tsun*>(sun.get()), nullptr);
}

// Together with the list above, these kinds cover -1 to 17 without a gap; a kind that gains a
// class has to change lists.
TEST(Factory, NullForKindsWithoutAClass) {
    // Check areas (8) live in their hosts' lists.
    for (const int kind : {-1, 2, 3, 7, 8, 11, 12, 13, 17}) {
        EXPECT_EQ(Cad::Object::CreateButtai(kind), nullptr) << kind;
        EXPECT_EQ(Cad::Object::CreateButtai(TCadType(kind)), nullptr) << kind;
    }
}

}  // namespace model_factory_test_file
