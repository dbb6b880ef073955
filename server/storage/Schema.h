#pragma once

#include "storage/SqlConnection.h"

namespace twinspot::server {

// The database schema, versioned: Migrate brings any older database up to SCHEMA_VERSION, one step at a time,
// inside one transaction, and is safe when several server processes start at once.
class Schema {
public:
    static constexpr int SCHEMA_VERSION = 2;

    static void Migrate(ISqlConnection& connection);
    static int CurrentVersion(ISqlConnection& connection);
};

} // namespace twinspot::server
