#include "Exception.h"
#include "TCatalogueStore.h"
#include "TPgUri.h"

#include <gtest/gtest.h>

namespace {

QString CheckError(const QString& uri)
{
    try {
        TPgUri::Check(uri);
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST(PostgresUri, ServersAreToldFromFilesByTheScheme)
{
    for (const char* uri : {"postgresql://db.example/art", "postgres://ann@db/art",
                            "POSTGRESQL:///art?host=/run/postgresql"}) {
        EXPECT_TRUE(TPgUri::IsUri(QLatin1String(uri))) << uri;
        EXPECT_EQ(TCatalogueStore::Detect(QLatin1String(uri)), TCatalogueStore::TKind::PostgreSQL);
    }
    for (const char* path : {"/data/postgresql/art.db", "postgresql:art", "Data/Mirelvane.mdb"})
        EXPECT_FALSE(TPgUri::IsUri(QLatin1String(path))) << path;
}

TEST(PostgresUri, EveryPasswordIsTakenOutOfWhatIsShown)
{
    const struct {
        const char* uri;
        const char* shown;
    } cases[] = {
        {"postgresql://ann:s3cret@db.example:5433/art?sslmode=require",
         "postgresql://ann@db.example:5433/art?sslmode=require"},
        {"postgres://ann:p%40ss:w@db/art", "postgres://ann@db/art"},
        {"postgresql://db/art?password=s3cret&sslmode=verify-full",
         "postgresql://db/art?sslmode=verify-full"},
        {"postgresql://db/art?sslmode=require&password=s3cret",
         "postgresql://db/art?sslmode=require"},
        {"postgresql://db/art?password=s3cret", "postgresql://db/art"},
        {"postgresql://ann@db/art?connect_timeout=3", "postgresql://ann@db/art?connect_timeout=3"},
        {"postgresql:///art?host=/tmp/s&user=ann", "postgresql:///art?host=/tmp/s&user=ann"},
    };
    for (const auto& [uri, shown] : cases) {
        EXPECT_EQ(TPgUri::Scrubbed(QLatin1String(uri)), QLatin1String(shown)) << uri;
        EXPECT_EQ(TPgUri::HoldsPassword(QLatin1String(uri)), QLatin1String(uri) != shown) << uri;
    }
}

TEST(PostgresUri, APasswordOnACommandLineIsRefusedWithoutRepeatingIt)
{
    try {
        TPgUri::CheckNoPassword(QStringLiteral("postgresql://ann:s3cret@db/art"));
        ADD_FAILURE() << "a password was taken from the command line";
    } catch (const EDatabaseError& error) {
        EXPECT_FALSE(error.Message().contains(QStringLiteral("s3cret")));
        EXPECT_TRUE(error.Message().contains(QStringLiteral(".pgpass")));
    }
    EXPECT_NO_THROW(TPgUri::CheckNoPassword(QStringLiteral("postgresql://ann@db/art")));
    EXPECT_NO_THROW(TPgUri::CheckNoPassword(QStringLiteral("/home/ann/pass:word.db")));
}

TEST(PostgresUri, WhatLibpqCannotReadIsNamedWithoutThePassword)
{
    EXPECT_TRUE(CheckError(QStringLiteral("postgresql://db/art?sslmode=require")).isEmpty());
    const QString unknown = CheckError(QStringLiteral("postgresql://db/art?colour=blue"));
    EXPECT_TRUE(unknown.contains(QStringLiteral("colour"))) << unknown.toStdString();
    const QString secret = CheckError(QStringLiteral("postgresql://ann:s3%zzcret@db/art"));
    EXPECT_FALSE(secret.isEmpty());
    EXPECT_FALSE(secret.contains(QStringLiteral("s3"))) << secret.toStdString();
}

TEST(PostgresUri, TheConnectTimeoutFollowsLibpqsRules)
{
    EXPECT_EQ(TPgUri::ConnectTimeoutMs(QStringLiteral("postgresql://db/art")),
              TPgUri::DefaultConnectTimeout * 1000);
    EXPECT_EQ(TPgUri::ConnectTimeoutMs(QStringLiteral("postgresql://db/art?connect_timeout=7")),
              7000);
    EXPECT_EQ(TPgUri::ConnectTimeoutMs(QStringLiteral("postgresql://db/art?connect_timeout=1")),
              2000);
    EXPECT_EQ(TPgUri::ConnectTimeoutMs(QStringLiteral("postgresql://db/art?connect_timeout=0")), 0);
}
