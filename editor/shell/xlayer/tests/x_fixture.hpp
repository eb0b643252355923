// One private Xvfb for the X layer's tests, with the layer opened on it as the editor opens it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "testing/xvfb.hpp"

class XLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static std::unique_ptr<kivtest::Xvfb> server;
    static std::unique_ptr<kivtest::XClient> client;
};
