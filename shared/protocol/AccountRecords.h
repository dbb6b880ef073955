/*
 * Turns the account calls' requests and results into JSON and reads the results back. The free
 * to_json and from_json functions are found by nlohmann/json through the record's namespace, so a
 * nested record such as the title info inside the account info converts through its own pair.
 * Results go both ways, while the login and Facebook link requests have a writer only. Field names
 * in the JSON are spelled out as strings here, so renaming a member leaves the wire format alone,
 * but writer and reader must change together.
 */
#pragma once

#include "protocol/JsonFieldIo.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace twinspot::protocol {

// LoginWithAndroidDeviceID and LoginWithCustomID requests (one record: the unused id stays empty).
struct LoginRequest {
    std::string TitleId;
    std::string AndroidDeviceId;
    std::string CustomId;
    bool CreateAccount = false;
    std::string OS;
    std::string AndroidDevice;
};

inline void to_json(nlohmann::json& out, const LoginRequest& value) {
    out = {{"TitleId", value.TitleId}, {"CreateAccount", value.CreateAccount}};
    // The id that is filled in decides which fields go out. With AndroidDeviceId "abc" and an
    // empty CustomId the JSON gets AndroidDeviceId, OS and AndroidDevice but no CustomId; with
    // both ids empty it holds just TitleId and CreateAccount.
    if (!value.AndroidDeviceId.empty()) {
        out["AndroidDeviceId"] = value.AndroidDeviceId;
        out["OS"] = value.OS;
        out["AndroidDevice"] = value.AndroidDevice;
    }
    if (!value.CustomId.empty()) {
        out["CustomId"] = value.CustomId;
    }
}

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    // An empty value is left out of the JSON rather than written as null, and a missing or null
    // field reads back as empty.
    std::optional<std::string> LastLoginTime;
};

inline void to_json(nlohmann::json& out, const LoginResult& value) {
    out = {{"PlayFabId", value.PlayFabId}, {"SessionTicket", value.SessionTicket}, {"NewlyCreated", value.NewlyCreated}};
    WriteField(out, "LastLoginTime", value.LastLoginTime);
}

inline void from_json(const nlohmann::json& in, LoginResult& value) {
    ReadField(in, "PlayFabId", value.PlayFabId);
    ReadField(in, "SessionTicket", value.SessionTicket);
    ReadField(in, "NewlyCreated", value.NewlyCreated);
    ReadField(in, "LastLoginTime", value.LastLoginTime);
}

struct UserFacebookInfo {
    std::string FacebookId;
    std::string FullName;
};

inline void to_json(nlohmann::json& out, const UserFacebookInfo& value) {
    out = {{"FacebookId", value.FacebookId}, {"FullName", value.FullName}};
}

inline void from_json(const nlohmann::json& in, UserFacebookInfo& value) {
    ReadField(in, "FacebookId", value.FacebookId);
    ReadField(in, "FullName", value.FullName);
}

struct UserTitleInfo {
    std::optional<std::string> DisplayName;
    std::string Created;
};

inline void to_json(nlohmann::json& out, const UserTitleInfo& value) {
    out = {{"Created", value.Created}};
    WriteField(out, "DisplayName", value.DisplayName);
}

inline void from_json(const nlohmann::json& in, UserTitleInfo& value) {
    ReadField(in, "DisplayName", value.DisplayName);
    ReadField(in, "Created", value.Created);
}

struct UserAccountInfo {
    std::string PlayFabId;
    // Separate from TitleInfo.Created: both are written and read on their own, and nothing here
    // keeps them equal.
    std::string Created;
    std::optional<std::string> Username;
    UserTitleInfo TitleInfo;
    std::optional<UserFacebookInfo> FacebookInfo;
};

inline void to_json(nlohmann::json& out, const UserAccountInfo& value) {
    out = {{"PlayFabId", value.PlayFabId}, {"Created", value.Created}, {"TitleInfo", value.TitleInfo}};
    WriteField(out, "Username", value.Username);
    WriteField(out, "FacebookInfo", value.FacebookInfo);
}

// Read into a fresh record: a missing plain field keeps whatever the record held before, while a
// missing optional one is cleared. A TitleInfo that is not a JSON object yields default title info
// instead of an exception.
inline void from_json(const nlohmann::json& in, UserAccountInfo& value) {
    ReadField(in, "PlayFabId", value.PlayFabId);
    ReadField(in, "Created", value.Created);
    ReadField(in, "Username", value.Username);
    ReadField(in, "TitleInfo", value.TitleInfo);
    ReadField(in, "FacebookInfo", value.FacebookInfo);
}

struct GetAccountInfoResult {
    UserAccountInfo AccountInfo;
};

// The double braces matter: a list holding one name-value pair becomes an object, whereas single
// braces would produce a two-element array.
inline void to_json(nlohmann::json& out, const GetAccountInfoResult& value) { out = {{"AccountInfo", value.AccountInfo}}; }

inline void from_json(const nlohmann::json& in, GetAccountInfoResult& value) {
    ReadField(in, "AccountInfo", value.AccountInfo);
}

// UpdateUserTitleDisplayName: the request and the result carry the one field.
struct DisplayNameRecord {
    std::string DisplayName;
};

inline void to_json(nlohmann::json& out, const DisplayNameRecord& value) { out = {{"DisplayName", value.DisplayName}}; }

inline void from_json(const nlohmann::json& in, DisplayNameRecord& value) {
    ReadField(in, "DisplayName", value.DisplayName);
}

struct LinkFacebookAccountRequest {
    std::string AccessToken;
    // Written even when false, so the receiver sees an explicit choice in each request.
    bool ForceLink = false;
};

inline void to_json(nlohmann::json& out, const LinkFacebookAccountRequest& value) {
    out = {{"AccessToken", value.AccessToken}, {"ForceLink", value.ForceLink}};
}

} // namespace twinspot::protocol
