/*
 * Gathers bakers as their BakerRegistration objects are constructed, in a list that is built on
 * first use, whatever the initialisation order.
 */
#include "bake/frame/Baker.h"

namespace bake {
namespace {

std::vector<Baker>& Registry() {
    static std::vector<Baker> bakers;
    return bakers;
}

}  // namespace

BakerRegistration::BakerRegistration(Baker baker) { Registry().push_back(std::move(baker)); }

const std::vector<Baker>& RegisteredBakers() { return Registry(); }

}  // namespace bake
