#include "ui/pictures/prerendered.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's function where it stands: outside
// any namespace.
static void initPrerenderedResource()
{
    Q_INIT_RESOURCE(vexomar_prerendered);
}

namespace Pictures {

void registerPrerendered()
{
    // The resource object of a static library is only linked when something
    // refers to it: this call is that reference.
    static const bool done = [] {
        initPrerenderedResource();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace Pictures
