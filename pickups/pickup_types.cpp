/*
 * Registers the pickup component; a further component needs its own Register line.
 */
#include "pickups/pickup_types.h"

#include "engine/core/type_registry.h"
#include "pickups/item_manager.h"

void RegisterPickupTypes(engine::TypeRegistry& types) {
    types.Register<ItemManager>();
}
